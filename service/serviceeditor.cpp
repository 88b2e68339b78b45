/*
 * Builds the input widgets that the after-sales editors put on their print panel, and reads the
 * partner behind a link. The field helpers create a widget as a child of Pnl_Print, hand it to the
 * base's placeField with its name, caption and grid place, and return it so that the subclass can
 * bind it to a column. The static helpers hold no state: one checks the two texts a save needs,
 * the others lead from a module number to a table and from there to a Partner.
 */
#include "serviceeditor.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <coremodules.h>
#include <dialogs.h>
#include <optionaldateedit.h>

ServiceEditor::ServiceEditor(const QString &table, int numberModule, QWidget *parent)
    : RecordEditor(table, numberModule, parent)
{
}

QComboBox *ServiceEditor::listField(const char *name, const char *label, int row, int pair, int typeId,
                                    const char *dots, int span)
{
    // The eighth argument selects the overload below. Without a dots name the opener is null and
    // the combo gets no button.
    return listField(name, label, row, pair, typeId, dots ? dotsButton(QString::fromLatin1(dots)) : nullptr, span, true);
}

QComboBox *ServiceEditor::listField(const char *name, const char *label, int row, int pair, int typeId,
                                    QAbstractButton *opener, int span, bool besideIt)
{
    auto *combo = new QComboBox(Pnl_Print);
    combo->setEditable(true);
    // An opener that sits elsewhere stays out of this layout but still goes to lookup with the
    // combo.
    placeField(combo, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, span, besideIt ? opener : nullptr);
    lookup(combo, typeId, opener);
    return combo;
}

void ServiceEditor::sectionTitle(const char *name, const char *text, int row)
{
    auto *l = new QLabel(QString::fromUtf8(text), Pnl_Print);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    panelGrid()->addWidget(l, row, 0, 1, 4);
}

QLineEdit *ServiceEditor::textField(const char *name, const char *label, int row, int pair, int span)
{
    auto *e = new QLineEdit(Pnl_Print);
    placeField(e, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, span);
    return e;
}

QLineEdit *ServiceEditor::personField(const char *name, const char *label, int row, int pair, const char *button,
                                      int mode, bool readOnly)
{
    auto *e = new QLineEdit(Pnl_Print);
    e->setReadOnly(readOnly);
    QToolButton *b = dotsButton(QString::fromLatin1(button));
    placeField(e, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, b);
    userPicker(b, e, mode);
    return e;
}

ServiceEditor::DateTime ServiceEditor::dateTimeField(const char *dateName, const char *timeName, const char *label,
                                                     int row, int pair, bool optional)
{
    DateTime d;
    // Both kinds are returned as a QDateEdit, so a caller that must know whether the box is blank
    // has to cast to OptionalDateEdit first.
    d.date = optional ? new OptionalDateEdit(Pnl_Print) : new QDateEdit(Pnl_Print);
    d.date->setCalendarPopup(true);
    if (!optional)
        d.date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d.time = new QTimeEdit(Pnl_Print);
    // placeField receives only the date's name, so the time box gets its own here.
    d.time->setObjectName(QString::fromLatin1(timeName));
    d.time->setDisplayFormat(QStringLiteral("hh:mm"));
    placeField(d.date, QString::fromLatin1(dateName), QString::fromUtf8(label), row, pair, 1, d.time);
    return d;
}

bool ServiceEditor::subjectAndStatusGiven(const QComboBox *subject, const QComboBox *status)
{
    // Blanks count as nothing. With both texts missing, only the subject is reported.
    if (subject->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入主题"));
        return false;
    }
    if (status->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择状态"));
        return false;
    }
    return true;
}

QString ServiceEditor::partnerTable(int moduleNo)
{
    switch (moduleNo) {
    case Module::Customer:
        return QStringLiteral("tlcustomercom");
    case Module::Dealer:
        return QStringLiteral("tlsalecustom");
    case Module::Supplier:
        return QStringLiteral("tjsupplcust");
    default:
        return QString();
    }
}

std::optional<ServiceEditor::Partner> ServiceEditor::partnerOf(int moduleNo, int id)
{
    const QString table = partnerTable(moduleNo);
    // An unset link (-1) or a module without a table ends here, before the database is asked.
    if (table.isEmpty() || id < 1)
        return std::nullopt;
    const StoreResult r = RecordStore::readLinked(
        table, {QStringLiteral("sName"), QStringLiteral("sMainlm"), QStringLiteral("sPhone"), QStringLiteral("sFax"),
                QStringLiteral("sAddress"), QStringLiteral("sEmail"), QStringLiteral("sWeb")},
        id);
    if (!r.ok()) {
        // A partner that no longer exists is passed over silently; other failures are shown.
        if (r.outcome != StoreResult::Missing)
            Dialogs::dbError();
        return std::nullopt;
    }
    const auto v = [&r](const char *c) { return r.row.value(QLatin1String(c)).toString(); };
    // Filled by position: this order must match the members of Partner, while the query's columns
    // may stand in any order.
    return Partner{v("sName"), v("sMainlm"), v("sPhone"), v("sFax"), v("sAddress"), v("sEmail"), v("sWeb")};
}
