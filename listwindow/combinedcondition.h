#pragma once
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One row of a combined condition: the nine cells of the conditions grid
// (number, "(", title, operator word, value, ")", logic word, column name,
// value source: lookup type, "0" none or "-1" a date column).
struct CombinedRow
{
    enum Cell { No = 0, Open, Title, Operator, Value, Close, Logic, Field, Source, CellCount };
    QStringList cells = QStringList(CellCount);

    QString cell(Cell c) const { return cells.value(c); }
    void set(Cell c, const QString &v) { cells[c] = v; }
    // The column's type letter (s, i, f, d), lower-cased.
    QChar typeLetter() const;
};

// The combined-condition search without its window: the operators each type
// of column offers, the condition built from the rows (every value bound)
// and the saved text of the rows.
class CombinedCondition
{
public:
    struct Built
    {
        QString sql;          // "(" + the rows' tests + ")", or empty
        QVariantMap params;   // the bound values, named by paramPrefix + row
        QString error;        // a row that cannot be built (sql then empty)
        bool ok() const { return error.isEmpty(); }
    };

    // Operator words offered for a column by its type letter.
    static QStringList operatorsFor(const QString &field);
    // The SQL operator of a word ("等于" "=", "全模糊" "LIKE" ...), empty
    // when the word is none.
    static QString operatorSql(const QString &word);
    // The SQL of a logic word: "结束" nothing, "并且" AND, "或者" OR.
    static QString logicSql(const QString &word);

    // The condition of the rows. Columns not in allowedFields (when given)
    // are refused: a saved condition must not reach a column the user may
    // not see.
    static Built build(const QList<CombinedRow> &rows, const QSet<QString> &allowedFields = {},
                       const QString &paramPrefix = QStringLiteral("qvMulti"));

    // The saved text: every row's nine cells joined by ","; a cell holding
    // ",", a blank or a double quote is written between double quotes, so
    // it comes back whole.
    static QString conditionText(const QList<CombinedRow> &rows);
    // The rows of a saved text; an incomplete last group of cells is dropped.
    static QList<CombinedRow> restore(const QString &text);
};
