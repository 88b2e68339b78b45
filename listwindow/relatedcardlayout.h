#pragma once
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPaintDevice;

// Where each part of a related-records card goes. Everything is measured
// with the font the card is drawn in, so the header's two lines never run
// into each other and every line gets its own height, whatever the font
// size or the screen's resolution. A card narrower than its least size
// shortens the header lines with an ellipsis rather than overlap them.
class RelatedCardLayout
{
public:
    // The card's lines: header left, header right, grey line, memo.
    RelatedCardLayout(const QFont &font, const QRect &card, const QStringList &lines, const QPaintDevice *device = nullptr);

    // The least card that shows the header and grey lines whole and two
    // lines of memo; never smaller than the classic 200 x 80.
    static QSize minimumSize(const QFont &font, const QStringList &lines, const QPaintDevice *device = nullptr);

    static QString memoLabel() { return QStringLiteral("  备注："); }

    QFont bold;
    QRect header;  // the rounded header box
    QRect icon;    // the state picture at the header's left
    QRect line1;   // bold, left in the header
    QRect line2;   // right-aligned in the header
    int ruleY = 0; // the rule under the header
    QRect line3;   // grey, under the rule
    QRect label;   // "  备注："
    QRect memo;    // word-wrapped memo, to the card's bottom
    QString text1, text2, text3; // the lines as they fit (elided when the card is too narrow)

private:
    struct Metrics;
};
