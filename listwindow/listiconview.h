#pragma once
#include <QListView>

class QTreeWidget;

// The list's icon view: the records of the list view's page as a grid of
// large pictures, each with its first column beneath. It shows the list
// view's own rows and shares its selection, so the chosen records are the
// same in both and every command on them works from either.
class ListIconView : public QListView
{
    Q_OBJECT
public:
    explicit ListIconView(QTreeWidget *list, QWidget *parent = nullptr);
};
