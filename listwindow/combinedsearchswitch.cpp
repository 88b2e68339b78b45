/*
 * Keeps one combined search condition for the list: its SQL, its bound values and the text of the
 * rows it came from. The window started by open() returns rows as text, and setRows() turns them
 * into SQL and values, so saved rows and freshly entered ones take the same path. An empty m_sql
 * means no condition is active; setRows() and clear() change the SQL, the values, both labels and
 * the tick box together.
 */
#include "combinedsearchswitch.h"

#include "combinedcondition.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <dialogs.h>
#include <sqlcondition.h>
#include <windowopeners.h>

CombinedSearchSwitch::CombinedSearchSwitch(QLabel *conditionLabel, QWidget *parent)
    : QWidget(parent)
    , Lbl_sMyMultiSql(conditionLabel)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    CHb_RelMyMutiSql = new QCheckBox(QStringLiteral("关联组合查询过滤"), this);
    CHb_RelMyMutiSql->setObjectName(QStringLiteral("CHb_RelMyMutiSql"));
    CHb_RelMyMutiSql->hide();
    Sbnt_ModMultiSql = new QToolButton(this);
    Sbnt_ModMultiSql->setObjectName(QStringLiteral("Sbnt_ModMultiSql"));
    Sbnt_ModMultiSql->setText(QStringLiteral("组合查询"));
    Sbnt_ModMultiSql->setAutoRaise(true);
    Lbl_sMyMultiSqlTxt = new QLabel(this);
    Lbl_sMyMultiSqlTxt->setObjectName(QStringLiteral("Lbl_sMyMultiSqlTxt"));
    Lbl_sMyMultiSqlTxt->hide();
    h->addWidget(Sbnt_ModMultiSql);
    h->addWidget(CHb_RelMyMutiSql);
    connect(Sbnt_ModMultiSql, &QToolButton::clicked, this, &CombinedSearchSwitch::openRequested);
    // clicked comes from the user's action and not from setChecked(), so the calls in open(),
    // setRows() and clear() do not run this handler again.
    connect(CHb_RelMyMutiSql, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            clear();
    });
}

QString CombinedSearchSwitch::rowsText() const
{
    return Lbl_sMyMultiSqlTxt->text();
}

void CombinedSearchSwitch::open(int moduleNo, const QString &rightsText, const QSet<QString> &allowed)
{
    CHb_RelMyMutiSql->show();
    CHb_RelMyMutiSql->setChecked(true);
    QString rows = Lbl_sMyMultiSqlTxt->text();
    SqlCondition condition;
    // The returned condition serves only as the sign of an OK; what the list uses is rebuilt from
    // rows in setRows(), where the allowed fields are applied.
    WindowOpeners::openCombinedQuery(rows, QString(), rightsText, moduleNo, 0, condition);
    if (condition.isEmpty()) {
        // Cancelled: an earlier condition stays as it was.
        if (!active()) {
            // Without an earlier condition, the tick and the visibility given before the window
            // opened are taken back.
            CHb_RelMyMutiSql->setChecked(false);
            CHb_RelMyMutiSql->hide();
        }
        return;
    }
    setRows(rows, allowed);
}

bool CombinedSearchSwitch::setRows(const QString &text, const QSet<QString> &allowed)
{
    const CombinedCondition::Built b = CombinedCondition::build(CombinedCondition::restore(text), allowed);
    if (!b.ok() || b.sql.isEmpty()) {
        if (!b.ok())
            Dialogs::info(b.error);
        // Rows that give an error or no SQL also drop the condition held before, but only an error
        // shows a message.
        clear();
        return false;
    }
    m_sql = b.sql;
    m_params = b.params;
    Lbl_sMyMultiSql->setText(m_sql);
    Lbl_sMyMultiSqlTxt->setText(text);
    CHb_RelMyMutiSql->show();
    CHb_RelMyMutiSql->setChecked(true);
    return true;
}

void CombinedSearchSwitch::clear()
{
    m_sql.clear();
    m_params.clear();
    Lbl_sMyMultiSql->clear();
    Lbl_sMyMultiSqlTxt->clear();
    CHb_RelMyMutiSql->setChecked(false);
    CHb_RelMyMutiSql->hide();
}
