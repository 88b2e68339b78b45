#pragma once
#include <QSet>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

// The search bar's part of the combined search: "组合查询" opens the
// combined-condition window, "关联组合查询过滤" keeps its condition on every
// list until it is unticked. The condition is rebuilt from the saved rows,
// with every value bound.
class CombinedSearchSwitch : public QWidget
{
    Q_OBJECT
public:
    // conditionLabel is the list's label that shows the condition's text.
    CombinedSearchSwitch(QLabel *conditionLabel, QWidget *parent = nullptr);

    // Runs the combined-condition window for a module; the rows and the
    // condition are kept only when it ends with OK.
    void open(int moduleNo, const QString &rightsText, const QSet<QString> &allowedFields);
    // Uses saved rows (false, with nothing kept, when they cannot be built).
    bool setRows(const QString &conditionText, const QSet<QString> &allowedFields);
    void clear();
    bool active() const { return !m_sql.isEmpty(); }
    QString sql() const { return m_sql; }
    QVariantMap params() const { return m_params; }
    QString rowsText() const;

    QCheckBox *CHb_RelMyMutiSql = nullptr;
    QToolButton *Sbnt_ModMultiSql = nullptr;
    QLabel *Lbl_sMyMultiSql = nullptr, *Lbl_sMyMultiSqlTxt = nullptr;

signals:
    void openRequested();

private:
    QString m_sql;
    QVariantMap m_params;
};
