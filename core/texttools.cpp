#include "texttools.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextEdit>

void TextTools::toHtmlLines(const QString &Text, int, QString &Html)
{
    Html.clear();
    if (Text.trimmed().isEmpty())
        return;
    QStringList lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the line break after the last line ends it, it starts none
    for (QString &l : lines)
        l += QStringLiteral(" <br /> ");
    Html = lines.join(QStringLiteral("\r\n"));
}

namespace {
// A "甜" of the text itself travels as its character reference, which the
// rich text reads back as the character; the bare "甜" marks a ";}".
const QString Sweet = QStringLiteral("甜");
const QString SweetRef = QStringLiteral("&#29980;");
const QString Marker = QStringLiteral(";}");
} // namespace

void TextTools::fromRichEdit(QTextEdit *RichEdit, QString &Text)
{
    Text = RichEdit->toHtml();
    Text.replace(Sweet, SweetRef);
    Text.replace(Marker, Sweet);
}

void TextTools::toRichEdit(QTextEdit *RichEdit, const QString &Text)
{
    QString html = Text;
    html.replace(Sweet, Marker);
    RichEdit->setHtml(html);
}

void TextTools::replaceAll(QString &S, const QString &Find, const QString &Replace)
{
    if (Find.isEmpty())
        return;
    S.replace(Find, Replace);
}
