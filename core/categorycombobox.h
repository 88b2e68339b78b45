#pragma once
#include <QComboBox>

class QPaintEvent;

// A category box: its items are "code|name" (what callers read back), but
// it shows only the names, indented by depth, in the list and the box.
class CategoryComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CategoryComboBox(QWidget *parent = nullptr);
    // The part before "|" of the current item.
    QString currentCode() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
