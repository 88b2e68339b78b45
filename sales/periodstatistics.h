#pragma once
#include <moneyamount.h>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The statistics report's figures: one module's records counted per day,
// month or year of their date inside a period, with the module's sum; for
// quotes and sales bills fuller figures, and for sales bills a total row
// and an analysis row. Plain data, no widgets.
class PeriodStatistics
{
public:
    enum Segment { ByDay = 0, ByMonth = 1, ByYear = 2 };

    struct Column
    {
        QString title;
        int width = 0;
        bool numeric = false;
    };
    struct Row
    {
        enum Mark { Data, Total, Analysis };
        QString caption;
        QStringList cells;   // the columns after the first
        int icon = -1;       // -1: none
        int analysisIcon = -1;   // the icon of the "分析" cell
        Mark mark = Data;
    };
    struct Table
    {
        QList<Column> columns;
        QList<Row> rows;
    };

    // Quotes (6017) or sales bills (6025, with totals and analysis); nothing
    // when the query fails (error gets the driver's text).
    static std::optional<Table> sales(int module, Segment segment, const QDate &begin, const QDate &end,
                                      QString *error = nullptr);
    // Any other module, counted in its table with its sum column.
    static std::optional<Table> module(int module, const QString &table, Segment segment, const QDate &begin,
                                       const QDate &end, QString *error = nullptr);
    // The sum part of a module's statement; empty when it has none.
    static QString sumPart(int module);

    // The first column's caption of a segment and its widths.
    static QString segmentTitle(Segment segment);
    static int segmentWidth(Segment segment, bool sales);

private:
    struct Group
    {
        QString caption;
        qint64 count = 0;
        QList<MoneyAmount::Cents> cents;   // sums in cents (integers as they are)
    };
    static std::optional<QList<Group>> grouped(const QString &table, const QStringList &sums, Segment segment,
                                               const QDate &begin, const QDate &end, QString *error);
};
