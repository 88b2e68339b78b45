/*
 * Supplies the field builders and the number check shared by the marketing editors. A builder
 * creates its widget on the print panel, hands it to the frame for placing and returns it, leaving
 * the binding to a column to the derived constructor. Amounts registered during construction are
 * collected in a list that checkBeforeSave goes through on saving.
 */
#include "marketingeditor.h"

#include "marketingmodules.h"
#include "marketingrules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <lookupcombofill.h>

MarketingEditor::MarketingEditor(const QString &table, int numberModule, QWidget *parent)
    : RecordEditor(table, numberModule, parent)
{
}

QComboBox *MarketingEditor::listField(const char *name, const char *label, int row, int pair, int typeId,
                                      const char *dots, int span)
{
    auto *combo = new QComboBox(Pnl_Print);
    combo->setEditable(true);
    // Without a dots name the button stays null, and both the placing and the lookup below are
    // given that null.
    QToolButton *b = dots ? dotsButton(QString::fromLatin1(dots)) : nullptr;
    // Object names are plain ASCII, but labels contain Chinese text and must be decoded as UTF-8.
    placeField(combo, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, span, b);
    lookup(combo, typeId, b);
    return combo;
}

QComboBox *MarketingEditor::departmentField(const char *name, const char *label, int row, int pair, const char *dots)
{
    auto *combo = new QComboBox(Pnl_Print);
    combo->setEditable(true);
    QToolButton *b = dots ? dotsButton(QString::fromLatin1(dots)) : nullptr;
    placeField(combo, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, b);
    // Captures by value because the click handler below keeps a copy of this lambda long after the
    // function has returned.
    const auto fill = [this, combo](int mode) {
        QString unused;
        LookupComboFill::fill(combo, ModuleNo, MarketingLists::Departments, mode, false, unused);
    };
    fill(LookupFill::AllNames);
    // Drops whatever text the fill left in the edit, so that no department appears chosen.
    combo->setEditText(QString());
    if (b) {
        connect(b, &QToolButton::clicked, this, [combo, fill] {
            // Both fills can change the edit's text, so it is saved first. If the user picks
            // nothing, the earlier text returns; if a name is picked, it is put back after the
            // full list has been reloaded.
            const QString before = combo->currentText();
            // The window edits the list; the combo then lists every name.
            fill(LookupFill::PickName);
            const QString picked = combo->currentText();
            fill(LookupFill::AllNames);
            combo->setEditText(picked.isEmpty() ? before : picked);
        });
    }
    return combo;
}

QDateEdit *MarketingEditor::dateField(const char *name, const char *label, int row, int pair)
{
    auto *d = new QDateEdit(Pnl_Print);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(d, QString::fromLatin1(name), QString::fromUtf8(label), row, pair);
    return d;
}

QLineEdit *MarketingEditor::textField(const char *name, const char *label, int row, int pair, int span)
{
    auto *e = new QLineEdit(Pnl_Print);
    placeField(e, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, span);
    return e;
}

QLineEdit *MarketingEditor::personField(const char *name, const char *label, int row, int pair, const char *button)
{
    auto *e = new QLineEdit(Pnl_Print);
    QToolButton *b = dotsButton(QString::fromLatin1(button));
    placeField(e, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, 1, b);
    userPicker(b, e, 1);
    return e;
}

QLineEdit *MarketingEditor::amountField(const char *name, const char *label, int row, int pair, const char *unit)
{
    // The edit and its unit share one grid cell, so this container is what gets placed as the
    // field.
    auto *cell = new QWidget(Pnl_Print);
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    auto *e = new QLineEdit(cell);
    line->addWidget(e, 1);
    // The unit is dereferenced here: pass an empty string for none, not a null pointer.
    if (*unit)
        line->addWidget(new QLabel(QString::fromUtf8(unit), cell));
    // For Edt_fMoney the container is named Pnl_fMoney, and the edit itself gets the full name
    // after placing, so a search by that name finds the edit and not its container.
    const QString objectName = QString::fromLatin1(name);
    placeField(cell, QStringLiteral("Pnl_") + objectName.section(QLatin1Char('_'), 1), QString::fromUtf8(label), row,
               pair);
    e->setObjectName(objectName);
    return e;
}

QPlainTextEdit *MarketingEditor::memoField(const char *name, const char *label, int row, int pair, int span)
{
    auto *m = new QPlainTextEdit(Pnl_Print);
    placeField(m, QString::fromLatin1(name), QString::fromUtf8(label), row, pair, span);
    // The remarks take the room the window has to spare.
    panelGrid()->setRowStretch(row, 1);
    return m;
}

// Only notes the edit and its title; the text is read at saving time. The pointer is not owned, so
// the edit must live as long as the form.
void MarketingEditor::requireNumber(QLineEdit *edit, const QString &title)
{
    m_numbers.append({edit, title});
}

// Checks amounts in the order they were registered and stops at the first bad one, so the user
// gets one message and the cursor lands in that field. An override in a derived editor must call
// this one to keep the check.
bool MarketingEditor::checkBeforeSave()
{
    for (const auto &[edit, title] : std::as_const(m_numbers)) {
        const StoreResult r = MarketingRules::requiredNumber(edit->text(), title);
        if (!r.ok()) {
            tell(r);
            edit->setFocus();
            return false;
        }
    }
    return true;
}
