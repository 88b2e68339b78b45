#pragma once
#include <QDialog>
#include <QStringList>

class QShowEvent;
class QTreeWidget;

// The category picker "请选择": chooses one node of a lookup-list category
// tree. Set ListType (the list's iTypeID) and run it modally; after OK the
// chosen node's name and code are at hand.
class CategoryPicker : public QDialog
{
    Q_OBJECT
public:
    explicit CategoryPicker(QWidget *parent = nullptr);

    int ListType = 0;
    // Codes of the nodes in node order (a node's code is at its absolute index).
    QStringList Codes;

    QString categoryName() const;
    QString categoryCode() const;
    QTreeWidget *tree() const { return TV_Main; }
    // Fills the tree; false (with the message) when the tree is empty.
    bool loadTree();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();
    int absoluteIndex() const;
    QTreeWidget *TV_Main = nullptr;
    bool m_shown = false;
};
