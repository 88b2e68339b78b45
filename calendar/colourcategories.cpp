/*
 * Keeps a copy in memory of the 16 colour categories of tColor and turns them into item texts and
 * back. load fills the copy, and the lookups answer from it without touching the database.
 * setColour and setName write the row first and change the copy only when that succeeded, so a
 * failed write leaves the old value showing. An item text carries the stored colour number with
 * the caption, so a painter can work from the text alone.
 */
#include "colourcategories.h"

#include <sqlquery.h>
#include <transactionguard.h>

bool ColourCategories::load()
{
    SqlQuery q(QStringLiteral("SELECT cColor,sName FROM tColor ORDER BY iID LIMIT 16"));
    if (!q.open())
        return false;
    int n = 0;
    Category last{defaultColour(), QString()};
    // The count is tested first, so next() is not called once 16 are filled. Three rows fill
    // categories 0 to 2 and leave the third in last, which the loop below copies into 3 to 15; an
    // empty table gives the default colour throughout.
    while (n < Count && q.next()) {
        last = Category{fromStored(q.value(0).toLongLong()), q.value(1).toString()};
        m_categories[n++] = last;
    }
    for (; n < Count; ++n)
        m_categories[n] = last;
    return true;
}

const ColourCategories::Category &ColourCategories::at(int category) const
{
    // Static because at() returns a reference, which has to outlive the call.
    static const Category outside{defaultColour(), QString()};
    return category >= 0 && category < Count ? m_categories.at(category) : outside;
}

QColor ColourCategories::colour(int category) const
{
    return at(category).colour;
}

QString ColourCategories::name(int category) const
{
    return at(category).name;
}

QString ColourCategories::itemText(int category) const
{
    return QString::number(toStored(colour(category))) + QLatin1Char(';') + name(category);
}

bool ColourCategories::setColour(int category, const QColor &colour)
{
    if (category < 0 || category >= Count)
        return false;
    if (!SqlQuery::run(QStringLiteral("UPDATE tColor SET cColor=:c WHERE iID=:i"),
                       {{QStringLiteral("c"), toStored(colour)}, {QStringLiteral("i"), category}}))
        return false;
    m_categories[category].colour = colour;
    return true;
}

bool ColourCategories::setName(int category, const QString &name)
{
    if (category < 0 || category >= Count)
        return false;
    if (!SqlQuery::run(QStringLiteral("UPDATE tColor SET sName=:n WHERE iID=:i"),
                       {{QStringLiteral("n"), name}, {QStringLiteral("i"), category}}))
        return false;
    m_categories[category].name = name;
    return true;
}

bool ColourCategories::ensureRows(QString *error)
{
    bool ok = false;
    const int rows = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tColor"), {}, &ok).toInt();
    if (!ok) {
        if (error)
            *error = QStringLiteral("the table tColor cannot be read");
        return false;
    }
    if (rows > 0)
        return true;
    struct Shipped { QRgb rgb; const char *name; };
    static const Shipped shipped[Count] = {
        {0xFFCC69, "一般"}, {0xFF6666, "重要"}, {0x99CC66, "会议"}, {0x66B2FF, "出差"},
        {0xCC99FF, "培训"}, {0xFF9933, "客户拜访"}, {0x66CCCC, "项目"}, {0xFF99CC, "假期"},
        {0x9999FF, "个人"}, {0xCCCC66, "家庭"}, {0x33CC99, "展会"}, {0xFFCC99, "检查"},
        {0x99CCFF, "招聘"}, {0xCC9966, "财务"}, {0xB3D3FF, "学习"}, {0xC0C0C0, "其他"},
    };
    // Either all 16 rows go in or none: a partial set would make the count positive, and the next
    // call would take the table for filled.
    TransactionGuard tx;
    bool written = tx.active();
    for (int i = 0; written && i < Count; ++i)
        written = SqlQuery::run(QStringLiteral("INSERT INTO tColor (iID,cColor,sName) VALUES (:i,:c,:n)"),
                                {{QStringLiteral("i"), i}, {QStringLiteral("c"), toStored(QColor(shipped[i].rgb))},
                                 {QStringLiteral("n"), QString::fromUtf8(shipped[i].name)}});
    if (written)
        written = tx.commit();
    if (!written) {
        tx.rollback();
        if (error)
            *error = QStringLiteral("the colour categories could not be written");
    }
    return written;
}

QColor ColourCategories::defaultColour()
{
    return QColor(0xFF, 0xCC, 0x69);
}

int ColourCategories::toStored(const QColor &c)
{
    // The shipped 0xFFCC69 has red 255, green 204 and blue 105, so it is stored as 255 + 204*256 +
    // 105*65536 = 6933759.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QColor ColourCategories::fromStored(qint64 value)
{
    // A number that does not fit 24 bits is replaced as a whole; masking it would give an
    // arbitrary colour.
    if (value < 0 || value > 0xFFFFFF)
        return defaultColour();
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor ColourCategories::colourOfItem(const QString &itemText)
{
    bool ok = false;
    const qint64 v = itemText.section(QLatin1Char(';'), 0, 0).toLongLong(&ok);
    return ok ? fromStored(v) : defaultColour();
}

QString ColourCategories::nameOfItem(const QString &itemText)
{
    // Everything after the first ";" is the caption, so "255;a;b" gives "a;b".
    return itemText.section(QLatin1Char(';'), 1);
}
