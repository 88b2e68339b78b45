/*
 * Keeps one program-wide list, created on first use so that registration works even during static
 * initialisation.
 */
#include "listcommands.h"

namespace {
QList<ListCommand> &commands()
{
    static QList<ListCommand> list;
    return list;
}
} // namespace

void ListCommands::add(const ListCommand &command)
{
    for (ListCommand &c : commands()) {
        if (c.Name == command.Name) {
            // Overwriting in place keeps the command's position in the order.
            c = command;
            return;
        }
    }
    commands() << command;
}

const QList<ListCommand> &ListCommands::all()
{
    return commands();
}
