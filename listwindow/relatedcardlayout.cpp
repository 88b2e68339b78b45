#include "relatedcardlayout.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {
constexpr int Inset = 3;       // the header box and the card's frame
constexpr int RightPad = 8;    // line 2 ends this far inside the header
constexpr int TextIndent = 10; // line 3 and the memo label
constexpr int MemoIndent = 60; // the memo starts here at least
constexpr int IconSide = 16;
constexpr int MinWidth = 200;
constexpr int MinHeight = 80;
} // namespace

struct RelatedCardLayout::Metrics
{
    QFontMetrics fm;
    QFontMetrics bfm;
    QFontMetricsF fmF;
    QFontMetricsF bfmF;
    int lineH;   // one line of either font
    int headerH; // the header box
    int textLeft;
    int gap;     // between line 1 and line 2
    Metrics(const QFont &font, const QFont &bold, const QPaintDevice *device)
        : fm(device ? QFontMetrics(font, device) : QFontMetrics(font)),
          bfm(device ? QFontMetrics(bold, device) : QFontMetrics(bold)),
          fmF(device ? QFontMetricsF(font, device) : QFontMetricsF(font)),
          bfmF(device ? QFontMetricsF(bold, device) : QFontMetricsF(bold)),
          lineH(std::max(fm.height(), bfm.height())),
          headerH(std::max(IconSide + 1, lineH + 4)),
          textLeft(Inset + IconSide + 1),
          gap(std::max(6, fm.horizontalAdvance(QLatin1Char(' ')) * 2))
    {
    }
    // Widths rounded up with a pixel to spare, so that a text given exactly
    // its width is never elided.
    static int width(const QFontMetricsF &f, const QString &text)
    {
        return text.isEmpty() ? 0 : int(std::ceil(f.horizontalAdvance(text))) + 1;
    }
    int plain(const QString &text) const { return width(fmF, text); }
    int strong(const QString &text) const { return width(bfmF, text); }
    int labelWidth() const { return plain(RelatedCardLayout::memoLabel()) + 2; }
    int memoLeft() const { return std::max(MemoIndent, TextIndent + labelWidth()); }
    // From the card's top to the memo's first line.
    int memoTop() const { return Inset + headerH + lineH + 3; }
};

namespace {
QFont boldOf(const QFont &font)
{
    QFont b = font;
    b.setBold(true);
    return b;
}
} // namespace

QSize RelatedCardLayout::minimumSize(const QFont &font, const QStringList &lines, const QPaintDevice *device)
{
    const Metrics m(font, boldOf(font), device);
    const int header = m.textLeft + m.strong(lines.value(0)) + m.gap + m.plain(lines.value(1)) + RightPad + Inset;
    const int grey = TextIndent + m.plain(lines.value(2)) + Inset;
    const int width = std::max({MinWidth, header, grey, m.memoLeft() + 4 * m.lineH});
    const int height = std::max(MinHeight, m.memoTop() + 2 * m.lineH + Inset);
    return QSize(width, height);
}

RelatedCardLayout::RelatedCardLayout(const QFont &font, const QRect &r, const QStringList &lines, const QPaintDevice *device)
    : bold(boldOf(font))
{
    const Metrics m(font, bold, device);
    header = QRect(r.left() + Inset, r.top() + Inset, std::max(0, r.width() - 2 * Inset), m.headerH);
    const int side = std::min(IconSide, m.headerH - 1);
    icon = QRect(header.left(), header.top() + (m.headerH - side) / 2, side, side);

    // The header's two lines share its width: each whole when there is room,
    // otherwise line 2 keeps up to half and line 1 the rest, both elided.
    const int left = r.left() + m.textLeft;
    const int right = header.right() - RightPad;
    const int avail = std::max(0, right - left + 1);
    const int w1 = m.strong(lines.value(0));
    const int w2 = m.plain(lines.value(1));
    int room2 = w2;
    int room1 = w1;
    if (w1 + m.gap + w2 > avail) {
        room2 = std::min(w2, std::max(avail - m.gap - w1, (avail - m.gap) / 2));
        room2 = std::max(0, room2);
        room1 = std::max(0, avail - m.gap - room2);
    }
    const int textTop = header.top() + (m.headerH - m.lineH) / 2;
    line1 = QRect(left, textTop, room1, m.lineH);
    line2 = QRect(right - room2 + 1, textTop, room2, m.lineH);
    text1 = m.bfm.elidedText(lines.value(0), Qt::ElideRight, room1);
    text2 = m.fm.elidedText(lines.value(1), Qt::ElideRight, room2);

    ruleY = header.bottom();
    const int greyWidth = std::max(0, r.right() - Inset - (r.left() + TextIndent) + 1);
    line3 = QRect(r.left() + TextIndent, ruleY + 2, greyWidth, m.lineH);
    text3 = m.fm.elidedText(lines.value(2), Qt::ElideRight, greyWidth);

    // In a card too narrow for the label the label is cut and the memo
    // left empty rather than drawn outside the card.
    const int inner = r.right() - Inset; // the last column inside the frame
    label = QRect(r.left() + TextIndent, line3.bottom() + 3, std::clamp(inner - (r.left() + TextIndent) + 1, 0, m.labelWidth()),
                  m.lineH);
    const int memoLeft = std::min(r.left() + m.memoLeft(), inner);
    memo = QRect(memoLeft, label.top(), std::max(0, inner - memoLeft + 1), std::max(0, r.bottom() - Inset - label.top() + 1));
}
