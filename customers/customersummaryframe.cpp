/*
 * Shows the grid's current customer as read-only labels and a remarks box. The constructor builds
 * one label per column and keeps the pairs in m_values; showCustomer refills them from the grid,
 * and valueText reads the shown text back by column name. Nothing follows the grid by itself, so
 * showCustomer has to be called again after the row changes.
 */
#include "customersummaryframe.h"

#include "customergrid.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CustomerSummaryFrame::CustomerSummaryFrame(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TFmfrme_custdevelopCus"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const struct { const char *caption; const char *column; } fields[] = {
        {"状态：", "sReserve1"}, {"编号：", "sNo"},   {"联系人：", "sMainlm"}, {"单位：", "sName"},
        {"电话：", "sPhone"},    {"传真：", "sFax"},  {"邮件：", "sEmail"},    {"网址：", "sWeb"},
        {"来源：", "sOringal"},  {"行业：", "sZone"}, {"类别：", "sSortName"},
    };
    // A further entry in the table above is enough to show another column, since showCustomer and
    // valueText both go through m_values.
    for (const auto &f : fields) {
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("Lbl_") + QString::fromLatin1(f.column));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(f.caption), value);
        m_values << qMakePair(QString::fromLatin1(f.column), value);
    }
    layout->addLayout(form);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo_sMemo"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(80);
    layout->addWidget(m_memo);
    m_salesman = new QLabel(QStringLiteral("业务员："), this);
    m_entered = new QLabel(QStringLiteral("录入日期："), this);
    layout->addWidget(m_salesman);
    layout->addWidget(m_entered);
    layout->addStretch();
}

void CustomerSummaryFrame::showCustomer(const CustomerGrid *grid)
{
    // A null grid, a closed one or one without a current row blanks all values; the captions stay.
    const bool has = grid && grid->isOpen() && grid->currentRowIndex() >= 0;
    const auto value = [&](const QString &column) { return has ? grid->currentValue(column) : QString(); };
    for (const auto &[column, label] : std::as_const(m_values))
        label->setText(value(column));
    m_memo->setPlainText(value(QStringLiteral("sMemo")));
    m_salesman->setText(QStringLiteral("业务员：") + value(QStringLiteral("sResponPeople")));
    const QDateTime entered = has ? grid->rows().dateTime(grid->currentRowIndex(), QStringLiteral("dDate")) : QDateTime();
    m_entered->setText(QStringLiteral("录入日期：") + (entered.isValid() ? entered.toString(QStringLiteral("yyyy-MM-dd")) : QString()));
}

// Finds only the columns in the constructor's table. For others, such as sMemo or sResponPeople,
// the result is empty, just as for an empty value.
QString CustomerSummaryFrame::valueText(const QString &column) const
{
    for (const auto &[c, label] : m_values)
        if (c == column)
            return label->text();
    return QString();
}
