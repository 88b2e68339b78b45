#pragma once
#include <recordstore.h>

class SqlQuery;

// The write of one product row by id that a price change or a transfer
// makes inside its save: a failed statement is the database's error, and a
// statement that changed no row means the product is gone since it was
// picked, which fails the save with goneText instead of counting as done.
class ProductRowWrite
{
public:
    static StoreResult exec(SqlQuery &update, int productId, const QString &goneText);
};
