/*
 * Extends RecordEditor for documents that carry product lines, a print header, a party and an own
 * company. bindLines loads the lines, and takeEditSnapshot records the state that hasUnsavedEdits
 * compares against. For a save, writeLinesWith keeps the lines' state and hooks their writing into
 * the record's save; saveFailed restores that state, while takeEditSnapshot drops it. Many methods
 * use the frame or the header without a check, so createLineFrame and createPrintHeader must run
 * before them.
 */
#include "linedocumenteditor.h"

#include "productlineframe.h"
#include "productlinemodel.h"
#include "productmodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <coremodules.h>
#include <dialogs.h>
#include <documentutils.h>
#include <listrecordops.h>
#include <partnerfamily.h>
#include <printheader.h>
#include <reportrenderer.h>
#include <session.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <modulecounter.h>

LineDocumentEditor::LineDocumentEditor(const QString &table, int numberModule, QWidget *parent)
    : RecordEditor(table, numberModule, parent)
{
}

void LineDocumentEditor::takeFrameButton(const QString &name, const std::function<void()> &handler)
{
    if (auto *button = m_frame->findChild<QToolButton *>(name)) {
        // Cuts the button's connections to the frame first; otherwise a click would run the
        // frame's own handling besides handler. A name the frame does not have is ignored.
        button->disconnect(m_frame);
        connect(button, &QToolButton::clicked, this, handler);
    }
}

void LineDocumentEditor::messageSwitch(QBoxLayout *row, const QString &switchValue, const QString &recipientsValue)
{
    QCheckBox *message = autoMessageBox(QStringLiteral("发消息"));
    QWidget *recipients = recipientsPanel(recipientsValue);
    row->addWidget(message);
    row->addWidget(recipients, 2);
    registrySwitch(message, switchValue, false);
    // toggled reports changes only and is connected after the box has its starting state, so the
    // panel's first visibility is set by hand.
    recipients->setVisible(message->isChecked());
    connect(message, &QCheckBox::toggled, recipients, &QWidget::setVisible);
}

QCheckBox *LineDocumentEditor::createFaxSwitch(QWidget *parent)
{
    m_faxSwitch = new QCheckBox(QStringLiteral("传真头"), parent);
    m_faxSwitch->setObjectName(QStringLiteral("CHB_ShowFaxT"));
    m_faxSwitch->setToolTip(QStringLiteral("请在下面传真头录入框中填写，下次打开时可保留此设置"));
    return m_faxSwitch;
}

int LineDocumentEditor::followFaxSwitch(const QString &recipient)
{
    // An editor that never created the switch counts as switched off. The header must exist in
    // either case, since both branches use it.
    if (m_faxSwitch && m_faxSwitch->isChecked())
        return m_header->showFax(QStringLiteral("[传真给]：") + recipient);
    m_header->hideFax();
    return 0;
}

bool LineDocumentEditor::checkBeforeCategory()
{
    // The sender is remembered before the figures are checked, so it is kept even if the save is
    // then refused.
    if (m_faxSwitch && m_faxSwitch->isChecked())
        m_header->rememberSender();
    return figuresWithinLimit();
}

void LineDocumentEditor::limitedFigure(const QString &title, QLineEdit *edit, const QString &hint)
{
    // The text at registration serves as the stored value until takeEditSnapshot refreshes it, so
    // register a field together with the text it starts from.
    m_limited.append({title, edit, hint, edit->text()});
}

bool LineDocumentEditor::figuresWithinLimit() const
{
    // Refused here, before anything is asked or written, with what to
    // change rather than the column the store would name.
    if (m_frame) {
        const StoreResult lines = m_frame->lines()->checkLimits();
        if (!lines.ok()) {
            tell(lines);
            return false;
        }
    }
    for (const LimitedFigure &f : m_limited) {
        const std::optional<MoneyAmount::Cents> c = MoneyAmount::fromText(f.edit->text());
        // A text that is no amount is not judged here. A figure above the limit also passes while
        // it still reads exactly as stored, so an existing document holding one can be saved
        // again; once edited, it has to come within the limit.
        if (!c || MoneyAmount::withinLimit(*c) || f.edit->text() == f.stored)
            continue;
        Dialogs::info(f.title + QStringLiteral("：") + MoneyAmount::tooLargeText() + QStringLiteral("，") + f.hint);
        return false;
    }
    return true;
}

QString LineDocumentEditor::numberOfNewId(int id) const
{
    QString no;
    ModuleCounter::documentNo(numberPrefix(), store().counterModule(), 0, id, no);
    return no;
}

PrintHeader *LineDocumentEditor::createPrintHeader(const QString &standardTitle, const QString &titleHint,
                                                   const QString &faxFromName, const QString &titleKey)
{
    m_header = new PrintHeader(Pnl_Print, panelGrid(), 0, 6, standardTitle, titleHint, faxFromName);
    // Kept so that restoreTitle and a later double click on the title work with the same key.
    m_titleKey = titleKey;
    connect(m_header, &PrintHeader::titleDoubleClicked, this, &LineDocumentEditor::Lbl_TitleDblClick);
    return m_header;
}

void LineDocumentEditor::restoreTitle()
{
    m_header->restoreTitle(m_titleKey);
}

void LineDocumentEditor::Lbl_TitleDblClick()
{
    m_header->editTitle(m_titleKey);
}

ProductLineFrame *LineDocumentEditor::createLineFrame(int minimumHeight)
{
    m_frame = new ProductLineFrame(this);
    m_frame->setObjectName(QStringLiteral("FramEditSelPro1"));
    m_frame->setMinimumHeight(minimumHeight);
    body()->addWidget(m_frame, 1);
    return m_frame;
}

DocumentPrint LineDocumentEditor::documentPrint(int kind, const QStringList &closing) const
{
    DocumentPrint p;
    if (m_header) {
        p.title = m_header->title()->text();
        for (const QLineEdit *fax : {m_header->faxTo(), m_header->faxFrom()}) {
            // isHidden() tells whether the line itself was hidden. isVisible() would also be false
            // while the window is not on screen, and the fax lines would be lost from the print.
            if (!fax->isHidden())
                p.faxLines << fax->text();
        }
    }
    for (const PrintedField &f : panelFields())
        p.fields.append({f.label, f.value});
    if (m_frame)
        p.lines = DocumentPrint::linesOf(*m_frame->lines(), kind);
    p.closing = closing;
    p.footer = footer();
    return p;
}

void LineDocumentEditor::bindLines(int id, const QString &lineTable, int lineModule)
{
    bool read = true;
    if (session().ExtendedLineMode == 1) {
        m_frame->InitExtendedGrid(lineTable, lineModule, 1);
        // A new document has no stored lines, so the grid is only set up and read stays true.
        // Classic lines are bound in a single call whatever the id.
        if (id > 0)
            read = m_frame->LoadLinesExtended(id, ModuleNo, ProductModules::LoadOwnLines, lineTable);
    } else {
        read = m_frame->BindDocument(id, ModuleNo, lineTable);
    }
    // The totals the save writes are those of the lines shown: without the
    // stored lines they would be written as nothing.
    if (!read)
        markUnread();
}

void LineDocumentEditor::writeLinesWith(RecordSave &save, const QString &party, const QDateTime &date,
                                        const QString &lineTable, int lineModule,
                                        const std::function<QString(int)> &numberOfNew)
{
    const QString typed = Edt_sNo->text().trimmed();
    // The record's number and the lines' number then come from the same function, so both should
    // agree for the new id. A typed number is used as it stands.
    if (typed.isEmpty() && numberOfNew)
        save.newNumber = numberOfNew;
    // Taken before anything is written, so that saveFailed can put the lines back as they were.
    m_lineState = m_frame->lines()->saveState();
    const QString sortNo = save.categoryCode, sortName = save.categoryName;
    const int document = ModuleNo;
    // The callback runs later, once the id is known, so it holds its own copies of the party,
    // date, category, number and module. It still uses this editor and its frame, which must
    // outlive the save.
    save.alsoWrite = [this, party, date, sortNo, sortName, typed, numberOfNew, lineTable, lineModule, document](int id) {
        QString number = typed;
        // The typed number wins, then the one built from the id; without a builder the id itself
        // serves, so id 57 gives "57".
        if (number.isEmpty())
            number = numberOfNew ? numberOfNew(id) : QString::number(id);
        return m_frame->writeLines({id, document, party, date, sortName, sortNo, number, lineTable, lineModule});
    };
}

void LineDocumentEditor::saveFailed(const StoreResult &r)
{
    // The lines go back first, because showTotals reads its figures from them. Clearing the state
    // afterwards keeps a later failure from restoring it again.
    if (m_lineState)
        m_frame->lines()->restoreState(m_lineState);
    m_lineState.reset();
    showTotals();
    RecordEditor::saveFailed(r);
}

void LineDocumentEditor::lockLines(bool locked)
{
    // The controls are looked up by object name, and a name the frame lacks is skipped.
    for (const char *name : {"SBtn_AddPro", "SBtn_Del", "Pnl_BotEdit"}) {
        if (auto *w = m_frame->findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(!locked);
    }
}

QLineEdit *LineDocumentEditor::hiddenEdit(const QString &objectName)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(objectName);
    e->hide();
    return e;
}

void LineDocumentEditor::showTotals()
{
    for (const auto &[index, control] : m_totals) {
        // These fields are what the document stores.
        const QString total = m_frame->lines()->storedTotal(index);
        // setEditText takes effect only on an editable combo box. A control that is neither a
        // combo box nor a line edit is left alone.
        if (auto *c = qobject_cast<QComboBox *>(control))
            c->setEditText(total);
        else if (auto *e = qobject_cast<QLineEdit *>(control))
            e->setText(total);
    }
}

QString LineDocumentEditor::amountInWords(MoneyAmount::Cents amount)
{
    return DocumentUtils::centsToChinese(amount);
}

std::optional<RowSet> LineDocumentEditor::loadParty(int moduleNo, int id)
{
    // Three cases end without a record: a module not registered in m_parties and an id without a
    // row stay silent, while a failed read shows the source's own message. The caller gets nullopt
    // for each of them, and no control has been touched by then.
    const auto source = m_parties.constFind(moduleNo);
    if (source == m_parties.cend())
        return std::nullopt;
    // A source without a table of its own falls back to the partner table of its module. Its read
    // function, when set, takes precedence over either table.
    const QString table = source->table.isEmpty() ? PartnerFamily::member(PartnerFamily::kindOfPartner(moduleNo)).Table
                                                  : source->table;
    const std::optional<RowSet> r = source->read ? source->read(id) : ListRecordOps::record(table, id);
    if (!r) {
        Dialogs::dbError(source->failure);
        return std::nullopt;
    }
    if (r->isEmpty())
        return std::nullopt;
    for (const auto &[column, control] : source->fills) {
        if (auto *e = qobject_cast<QLineEdit *>(control)) {
            e->setText(r->text(0, column));
        } else if (auto *c = qobject_cast<QComboBox *>(control)) {
            c->setEditText(r->text(0, column));
        } else if (auto *d = qobject_cast<QDateEdit *>(control)) {
            const QDateTime when = r->dateTime(0, column);
            // A date edit always holds some date, so a column without a valid one leaves the
            // control's date unchanged.
            if (when.isValid())
                d->setDate(when.date());
        }
    }
    return r;
}

RecordEditor::Picked LineDocumentEditor::pickRecord(const OwnCompanyBlock::Pick &p)
{
    return RecordEditor::pickRecord({p.moduleNo, p.titles, p.fields, p.caption, p.where, p.widths, 0, p.nameColumns});
}

bool LineDocumentEditor::pickOwnCompany()
{
    const Picked p = pickRecord(m_ownCompany.pick);
    // Called without checking the pick, because takeOwnCompany ignores an id below 1 and the
    // fields then keep their contents.
    takeOwnCompany(p.names, QString::number(p.id));
    return p.id > 0;
}

bool LineDocumentEditor::askOwnCompany(const QString &caption)
{
    if (!m_ownCompany.name->text().trimmed().isEmpty())
        return true;
    if (!Dialogs::confirm(QStringLiteral("请您先在下面选择【") + caption + QStringLiteral("】,现在就选择?确定"))) {
        Dialogs::info(QStringLiteral("保存失败"));
        return false;
    }
    pickOwnCompany();
    return true;
}

void LineDocumentEditor::takeOwnCompany(const QString &names, const QString &ids)
{
    // Only the first id of a list counts: "12,15" gives 12. An empty or non-numeric text gives 0,
    // and nothing is changed or stored.
    const int id = ids.section(QLatin1Char(','), 0, 0).trimmed().toInt();
    if (id < 1)
        return;
    const OwnCompanyFields &c = m_ownCompany;
    // With an address field, the last comma parts the name from the address: "A,B,C" gives the
    // name "A,B" and the address "C". Without a comma the address is emptied. Without an address
    // field the whole text is the name.
    const int cut = c.address ? int(names.lastIndexOf(QLatin1Char(','))) : -1;
    c.name->setText(cut < 0 ? names.trimmed() : names.left(cut).trimmed());
    if (c.address)
        c.address->setText(cut < 0 ? QString() : names.mid(cut + 1).trimmed());
    c.setId(id);
    // These keys are the ones restoreOwnCompany reads, so a change to a suffix has to be made in
    // both methods.
    UserSettings::write(c.keyPrefix + QStringLiteral("comna"), c.name->text().trimmed());
    if (c.address)
        UserSettings::write(c.keyPrefix + QStringLiteral("comad"), c.address->text().trimmed());
    UserSettings::write(c.keyPrefix + QStringLiteral("comid"), QString::number(c.id()));
}

void LineDocumentEditor::restoreOwnCompany()
{
    const OwnCompanyFields &c = m_ownCompany;
    // The stored id decides: without it neither name nor address is restored, and the fields keep
    // what they hold.
    const QString id = UserSettings::read(c.keyPrefix + QStringLiteral("comid")).trimmed();
    if (id.isEmpty())
        return;
    c.setId(id.toInt());
    c.name->setText(UserSettings::read(c.keyPrefix + QStringLiteral("comna")));
    if (c.address)
        c.address->setText(UserSettings::read(c.keyPrefix + QStringLiteral("comad")));
}

int LineDocumentEditor::pickPriceList(const QString &nameColumns)
{
    // Titles, fields and widths are parallel lists of seven entries, so a column added to one
    // needs its entry in the other two. The condition limits the choice to price lists whose
    // shabitus is "已生效".
    return RecordEditor::pickRecord({ProductModules::PriceList, QStringLiteral("状态,名称,类别,生效日期,截至日期,制表部门,制表人"),
                                     QStringLiteral("shabitus,sName,sSortName,dBegDate,dEndDate,sDept,sEmAgent"),
                                     QStringLiteral("生效中的价格表"), QStringLiteral(" (shabitus='已生效') AND "),
                                     QStringLiteral("86,180,128,90,90,80,78"), 0, nameColumns})
        .id;
}

void LineDocumentEditor::appendLinesOf(int sourceId, int sourceModuleNo, const QString &sourceTable)
{
    tell(m_frame->lines()->appendLines(sourceId, sourceModuleNo, ProductModules::LoadCopyAsNew, sourceTable));
}

QString LineDocumentEditor::ownCompanyBlock(OwnCompanyBlock::Variant variant, bool taxLineAlways)
{
    const auto pick = [this](const OwnCompanyBlock::Pick &p) {
        const Picked taken = pickRecord(p);
        // An empty text stands for no choice, so names reach the builder only with a valid id.
        return taken.id > 0 ? taken.names : QString();
    };
    return OwnCompanyBlock::build(variant, pick, taxLineAlways);
}

bool LineDocumentEditor::printDocument(const std::function<DocumentPrint()> &make, const QString &pdfPath)
{
    // The document is put together when printReport calls the lambda, not before. The lambda holds
    // make by reference, so that call has to happen before this method returns.
    return printReport([&make] { return make().report(); }, pdfPath);
}

bool LineDocumentEditor::hasUnsavedEdits() const
{
    // The lines are compared by content with the last snapshot, so an edit that is typed back to
    // its former value no longer counts. An editor without a frame is judged by its record alone.
    return RecordEditor::hasUnsavedEdits() || (m_frame && m_frame->lines()->lines() != m_linesSnapshot);
}

void LineDocumentEditor::takeEditSnapshot()
{
    RecordEditor::takeEditSnapshot();
    // What a save that went well or a new load took is no longer undone.
    m_lineState.reset();
    if (m_frame)
        m_linesSnapshot = m_frame->lines()->lines();
    // What the fields hold now becomes the stored value that figuresWithinLimit lets through
    // unchanged.
    for (LimitedFigure &f : m_limited)
        f.stored = f.edit->text();
}

ReportDocument LineDocumentEditor::panelReport()
{
    // Kind 0 prints the plain lines, and no closing texts are passed, so only the totals line
    // follows the table.
    return documentPrint(0).report();
}
