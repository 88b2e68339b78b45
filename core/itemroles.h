#pragma once
#include <Qt>

// Where list items, tree nodes and combo items keep their record id and the
// number of their picture in the small image list (SmallImages).
namespace ItemRoles {
constexpr int Data = Qt::UserRole;              // record id, user id, iSerNo
constexpr int Image = Qt::UserRole + 1;         // image index of the item
constexpr int SelectedImage = Qt::UserRole + 2; // selected image of a tree node
}
