#pragma once
#include <QIcon>
#include <QString>

// Icons of attached files by kind, drawn in code; the index is the one
// Attachments::fileIconIndex gives for an extension (0 to 9).
class FileKindIcons
{
public:
    static constexpr int Count = 10;
    static QIcon icon(int index);
    static QPixmap picture(int index, int size);
};
