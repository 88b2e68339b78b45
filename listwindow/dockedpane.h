#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

// The list window's spare panel (`Pnl_Form_MyOther`): a feature's window
// shown in place of the list, without its frame. The list's own panels are
// hidden while a window is docked and come back when it is undocked or
// closes itself (its own close button hides it).
class DockedPane : public QWidget
{
    Q_OBJECT
public:
    // listPanels: what the docked window takes the place of.
    DockedPane(QWidget *listPanels, QWidget *parent);

    // Docks window under name; a window docked before is undocked first.
    void dock(const QString &name, QWidget *window);
    // Removes the docked window (it is deleted) and shows the list again.
    void undock();

    QWidget *docked() const { return m_window; }
    QString dockedName() const { return m_window ? m_name : QString(); }

signals:
    // The window of name left the panel.
    void undocked(const QString &name);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_listPanels;
    QPointer<QWidget> m_window;
    QString m_name;
};
