#pragma once
#include <QPixmap>

// The schedule signs (0 to 4) that calendar entries carry, drawn in code
// at any size: the large pictures of the editor and the small list icons.
class SignPictures
{
public:
    static constexpr int Count = 5;
    // An empty pixmap for a sign outside 0..4.
    static QPixmap picture(int sign, int size);
};
