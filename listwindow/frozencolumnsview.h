#pragma once
#include <QPointer>
#include <QTableView>

#include <QHeaderView>

// Keeps the first columns of a table in view while the others scroll: a
// second view over the same model and selection lies on the table's left
// edge and shows only those columns.
class FrozenColumnsView : public QTableView
{
    Q_OBJECT
public:
    explicit FrozenColumnsView(QTableView *base);

    // 0 shows nothing; otherwise the first count columns stay in view.
    void setFrozenCount(int count);
    int frozenCount() const { return m_count; }
    // Takes over the table's colours and striping.
    void followBase();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void syncColumns();
    void placeOverBase();
    // False while the table is being destroyed: its model clears itself
    // then, after the headers or the viewport may already be gone.
    bool baseIntact() const { return m_baseHeader && m_baseRows && m_baseViewport; }

    QTableView *m_base;
    QPointer<QHeaderView> m_baseHeader;
    QPointer<QHeaderView> m_baseRows;
    QPointer<QWidget> m_baseViewport;
    int m_count = 0;
};
