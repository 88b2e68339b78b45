#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <moneyamount.h>

// Conversions that editors and print pages of documents share: amounts in
// Chinese capital numerals, period start and end dates, ASCII-only upper
// case, HTML tables of lists and numbers in a display format.
class DocumentUtils
{
public:
    // "负" for a negative amount, then one numeral and unit per digit of the
    // amount in cents, rounded as MoneyAmount rounds a stored amount (1.005
    // is 壹元零角壹分); zeros are written out, never collapsed.
    static QString moneyToChinese(double Amount);
    // The same for an amount in cents, of any size the program reaches.
    static QString centsToChinese(MoneyAmount::Cents Cents);
    // Start or end of the week, month, quarter or half-year of Date by
    // Code; any other code gives the start of today.
    static QDateTime periodDate(int Code, const QDateTime &Date);
    // Only a to z become upper case; Chinese characters stay as they are.
    static QString upperAscii(const QString &Text);
    // An HTML table: head row of Captions, then one row per entry of Rows
    // (caption first, then sub-items; missing cells are empty).
    static QString listToHtml(const QStringList &Captions, const QList<QStringList> &Rows,
                              int WidthMode, int Bilingual);
    // The English title of a product-line column, or the caption itself.
    static QString englishCaption(const QString &Caption);
    // A number in a mask such as "0", "0.00" or "0.000".
    static QString formatNumber(double Value, const QString &Mask);
};
