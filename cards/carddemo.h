#pragma once
#include <QString>

// The demonstration cards of a new database: a few business cards of the
// administrator in the folder's categories, each with its own contact
// person, written through the card store as the card editor writes them.
class CardDemo
{
public:
    static bool fill(QString *error);
};
