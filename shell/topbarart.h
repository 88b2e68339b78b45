#pragma once
#include <QPixmap>

// The pictures of the main window's command bar, the login banner and the
// login splash, drawn in code so that they scale cleanly and match.
class TopBarArt
{
public:
    static constexpr int IconSize = 48;
    static constexpr int BarHeight = 80;

    // The bar picture of a label Tag (0..9), 48 x 48.
    static QPixmap barImage(int tag);
    // The highlight behind a hovered picture, 50 x 50.
    static QPixmap highlight();
    // The bar background strip, tiled across the bar.
    static QPixmap barBackground(int width);
    // The login window's banner.
    static QPixmap banner(int width, int height);
    // The product mark (three rising bars), for window icons.
    static QPixmap productMark(int size);
    // The splash's hourglass, 40 x 40.
    static QPixmap hourglass();
    // The small white glyphs of the bar's right-hand buttons, 14 x 14.
    enum Glyph { Bell, Note, Team };
    static QPixmap buttonGlyph(Glyph glyph);
    // The marker of the current tab of the second window-tab strip, 12 x 12.
    static QPixmap tabMarker();
};
