#pragma once
#include "listcommand.h"

// The features' list commands, in the order they were registered; a command
// registered again under its name replaces the first.
class ListCommands
{
public:
    static void add(const ListCommand &command);
    static const QList<ListCommand> &all();
};
