#pragma once
#include <QFrame>

class QLabel;
class QPlainTextEdit;
class CustomerGrid;

// The read-only summary of the current customer of a development list:
// stage, number, contact, company, telephone, fax, mail, web, source, trade,
// category and remarks, with the salesman and the entry date below.
class CustomerSummaryFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CustomerSummaryFrame(QWidget *parent = nullptr);
    // Shows the grid's current row; empty when it has none.
    void showCustomer(const CustomerGrid *grid);
    QString valueText(const QString &column) const;

private:
    QList<QPair<QString, QLabel *>> m_values;
    QPlainTextEdit *m_memo;
    QLabel *m_salesman;
    QLabel *m_entered;
};
