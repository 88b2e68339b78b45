#pragma once
#include <QMap>
#include <QWidget>

class QCheckBox;
class QPushButton;

// The tab "行业设置" of the product editor: one check box per product field
// that document lines may carry. "刷新设置" shows what the catalogue holds,
// "保存设置" asks and then writes every switch in one transaction
// (IndustryLayout), saying whether it was saved.
class IndustryLayoutTab : public QWidget
{
    Q_OBJECT
public:
    explicit IndustryLayoutTab(QWidget *parent = nullptr);

    QCheckBox *box(const QString &field) const { return m_boxes.value(field); }
    QMap<QString, bool> switches() const;
    QPushButton *SBtn_RefreshSetHY = nullptr;
    QPushButton *SBtn_SaveSetHY = nullptr;

    // The boxes from the stored switches, whatever the line mode.
    bool refresh();
    // Asks, then saves; true when the switches were written.
    bool save();

signals:
    // A box was clicked: the editor shows the panels of the checked fields.
    void boxClicked(const QString &field, bool checked);

private:
    QMap<QString, QCheckBox *> m_boxes;
};
