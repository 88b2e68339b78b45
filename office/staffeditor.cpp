/*
 * Edits a staff member's file on two tab pages, with a photo and ten fields the users title
 * themselves. The Columns table drives buildPages, which makes a control for each entry, registers
 * it as a field and keeps it in m_controls under its column name. On a save, checkBeforeSave
 * stores the photo, beforeWrite puts its id and name into the row and afterSave confirms it; the
 * save button's own handler withdraws the photo when the save fails. afterNewRecord and afterLoad
 * bring the photo box in line with the record shown.
 */
#include "staffeditor.h"
#include "officemodules.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <filechooser.h>
#include <modalrunner.h>
#include <optionaldateedit.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <customtitles.h>

namespace {

// One column of the staff file: control kind e edit, c pick list, d date
// that may be blank, s whole number, m memo.
struct Column
{
    // Table column, and at the same time the key under which the control is found in m_controls.
    const char *column;
    const char *title;
    // Spelled out for each entry because the prefix varies, as in Cbb_sSex and CBB_sworkpos, and
    // cannot be derived from the column.
    const char *object;
    // Chooses the control in buildPages; a letter without a case there gives a line edit.
    char kind;
    // Number of the lookup list, read for kind c alone and 0 elsewhere.
    int listType;
    // Index into the pages, grids and slot arrays of buildPages, so only 0 and 1 are allowed.
    int page;
};

// The order here is the order on the form: each page is filled from left to right, three fields to
// a row. Moving an entry shifts the fields after it on the same page.
const Column Columns[] = {
    {"sName", "姓名", "Edt_sName", 'e', 0, 0},
    {"sSex", "性别", "Cbb_sSex", 'c', 6065, 0},
    {"dBirthDay", "出生日期", "DTP_dBirthDay", 'd', 0, 0},
    {"iage", "年龄", "Edt_iage", 'e', 0, 0},
    {"sNation", "民族", "Cbb_sNation", 'c', 6057, 0},
    {"sNative", "籍贯", "Cbb_sNative", 'c', 6049, 0},
    {"sMarried", "婚姻状况", "Cbb_sMarried", 'c', 6051, 0},
    {"sPolity", "政治面貌", "Cbb_sPolity", 'c', 6059, 0},
    {"sEducate", "学历", "Cbb_sEducate", 'c', 6048, 0},
    {"sCollege", "毕业院校", "Edt_sCollege", 'e', 0, 0},
    {"sProfession", "专业", "Cbb_sProfession", 'c', 6056, 0},
    {"sEmplyType", "人员类型", "CBB_sEmplyType", 'c', 6050, 0},
    {"sPost", "在职状况", "Cbb_sPost", 'c', 6052, 0},
    {"sTitle", "职务", "Cbb_sTitle", 'c', 6053, 0},
    {"sOfficeRank", "行政级别", "Cbb_sOfficeRank", 'c', 6054, 0},
    {"sTechTitle", "职称", "Cbb_sTechTitle", 'c', 6055, 0},
    {"sPhone", "电话", "Edt_sPhone", 'e', 0, 0},
    {"sEmail", "电子邮件", "Edt_sEmail", 'e', 0, 0},
    {"sIDCard", "身份证号", "Edt_sIDCard", 'e', 0, 0},
    {"sInsuranceNo", "社保号", "Edt_sInsuranceNo", 'e', 0, 0},
    {"sHuKouType", "户口类型", "Cbb_sHuKouType", 'c', 6058, 0},
    {"sHuKouStat", "户口地址", "Edt_sHuKouStat", 'e', 0, 0},
    {"sPostAddress", "通讯地址", "Edt_sPostAddress", 'e', 0, 0},
    {"sPostCode", "邮政编码", "Edt_sPostCode", 'e', 0, 0},
    {"sLanguage", "外语语种", "Cbb_sLanguage", 'c', 6060, 0},
    {"sForeignLangLevel", "外语水平", "Cbb_sForeignLangLevel", 'c', 6061, 0},
    {"sComputerLevel", "计算机", "Cbb_sComputerLevel", 'c', 6062, 0},
    {"sSpecialSkill", "爱好特长", "Edt_sSpecialSkill", 'e', 0, 0},
    {"dWorkTime", "何时工作", "DTP_dWorkTime", 'd', 0, 0},
    {"iWorkAge", "工龄", "SEdt_iWorkAge", 's', 0, 0},
    {"sMemo", "备注", "Mem_sMemo", 'm', 0, 0},
    {"dInTime", "入单位时间", "DTP_dInTime", 'd', 0, 1},
    {"dOutTime", "离职时间", "DTP_dOutTime", 'd', 0, 1},
    {"iWorkAgeInCorp", "本单位工龄", "SEdt_iWorkAgeInCorp", 's', 0, 1},
    {"dFirstSign", "首次合同", "DTP_dFirstSign", 'd', 0, 1},
    {"dSignTime", "签合同时间", "DTP_dSignTime", 'd', 0, 1},
    {"dNoSignTime", "合同终止时间", "DTP_dNoSignTime", 'd', 0, 1},
    {"dprobation", "试用开始", "DTP_dprobation", 'd', 0, 1},
    {"dEmformal", "转正日期", "DTP_dEmformal", 'd', 0, 1},
    {"sHireForm", "佣工形式", "CBB_sHireForm", 'c', 6666, 1},
    {"sworkpos", "岗位", "CBB_sworkpos", 'c', 6664, 1},
    {"sworkposrank", "技能等级", "Cbb_sworkposrank", 'c', 6665, 1},
    {"dworkpos", "技能鉴定时间", "DTP_dworkpos", 'd', 0, 1},
    {"fworkpos", "岗位技能分数", "Edt_fworkpos", 'e', 0, 1},
    {"sSalaryRank", "工资等级", "Cbb_sSalaryRank", 'c', 6063, 1},
    {"sBankCardName", "银行卡名", "Cbb_sBankCardName", 'c', 6064, 1},
    {"sBankCardNo", "卡号", "Edt_sBankCardNo", 'e', 0, 1},
    {"dBirthdayYL", "阴历生日", "DTP_dBirthdayYL", 'd', 0, 1},
    {"sResume", "个人简历", "Mem_sResume", 'm', 0, 1},
};

// The prefix changes its case after four: 4 gives Cbb_sByOneself4 and 5 gives CBB_sByOneself5.
QString customComboName(int n)
{
    return (n <= 4 ? QStringLiteral("Cbb_sByOneself") : QStringLiteral("CBB_sByOneself")) + QString::number(n);
}

} // namespace

StaffEditor::StaffEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlhumaninfo"), OfficeModules::Staff, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditHuMan"));
    setWindowTitle(QStringLiteral("编辑人员档案"));
    ModuleNo = OfficeModules::Staff;
    setCounterModule(OfficeModules::Staff);
    setBlankNumberKept(true);
    setCategoryMessage(QStringLiteral("请您先选择部门"));
    // No printout: the fields sit on the two pages instead of a print panel.
    Sbtn_Print->hide();
    Pnl_Print->hide();
    Sbtn_InBaInfo = addToolButton(QStringLiteral("Sbtn_InBaInfo"), QStringLiteral("载入可选信息"));
    connect(Sbtn_InBaInfo, &QToolButton::clicked, this, [this] {
        WaitCursor wait;
        LoadPickLists();
    });
    buildPages();
    resize(860, 600);
    // Saving goes through here so that a photo stored for a save that then
    // fails leaves the store again.
    SBtn_Save->disconnect(this);
    // The disconnect above removes the button's earlier connections to this object; with one of
    // them left, a click could run the save twice.
    connect(SBtn_Save, &QToolButton::clicked, this, [this] {
        // When the save fails and m_photoPrepared is set, checkBeforeSave had already prepared a
        // photo that no saved row refers to. A save refused before that point leaves the flag
        // false, and there is nothing to withdraw.
        const bool saved = saveClicked();
        if (!saved && m_photoPrepared)
            m_photo.abandoned();
        m_photoPrepared = false;
    });
}

// Gives null for n outside 1 to 10, because m_controls has no such key and the cast passes null
// through.
QComboBox *StaffEditor::customCombo(int n) const
{
    return qobject_cast<QComboBox *>(m_controls.value(QStringLiteral("sSelf") + QString::number(n)));
}

// The order of the steps matters. The Columns loop must be done before the name, score and age
// edits are fetched from m_controls, and the ten custom boxes must be placed before the slot count
// is used to put their button below them.
void StaffEditor::buildPages()
{
    PC_Main = new QTabWidget(this);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    // Created without a parent; addTab further down hands both pages to the tab widget.
    QWidget *pages[2] = {new QWidget, new QWidget};
    QGridLayout *grids[2] = {new QGridLayout, new QGridLayout};
    // Next free cell of each page, counted in fields: slot 7 is row 2, second field, which starts
    // at grid column 2.
    int slot[2] = {0, 0};
    // Puts a caption and a control into the next free cell of a page; a cell is two grid columns
    // wide. When withButton is given, that layout goes into the grid instead of w and must already
    // hold it. The caption is returned so that the caller can name it.
    auto place = [&](int page, const QString &title, QWidget *w, QLayout *withButton = nullptr, bool wide = false) {
        QGridLayout *g = grids[page];
        const int perRow = 3;
        // A wide field has to start a row. On the second page sResume arrives at slot 17; 17 % 3
        // is 2, so one slot is skipped and it takes row 6 from slot 18.
        if (wide && slot[page] % perRow)
            slot[page] += perRow - slot[page] % perRow;
        const int row = slot[page] / perRow, col = (slot[page] % perRow) * 2;
        auto *label = new QLabel(title + QStringLiteral("："), pages[page]);
        g->addWidget(label, row, col);
        // A wide control spans 3 * 2 - 1 = 5 grid columns, which together with its caption fills
        // the six of a row.
        if (withButton)
            g->addLayout(withButton, row, col + 1, 1, wide ? perRow * 2 - 1 : 1);
        else
            g->addWidget(w, row, col + 1, 1, wide ? perRow * 2 - 1 : 1);
        slot[page] += wide ? perRow : 1;
        return label;
    };

    // Department, number and company first, as on the paper file.
    auto *cat = new QHBoxLayout;
    cat->addWidget(Cbb_sSortName, 1);
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));
    cat->addWidget(Sbtn_sSortName);
    place(0, QStringLiteral("部门"), Cbb_sSortName, cat);
    place(0, QStringLiteral("编号"), Edt_sNo);
    Edt_sCompany = new QLineEdit(pages[0]);
    Edt_sCompany->setObjectName(QStringLiteral("Edt_sCompany"));
    SBtn_sCompany = new QToolButton(pages[0]);
    SBtn_sCompany->setObjectName(QStringLiteral("SBtn_sCompany"));
    SBtn_sCompany->setText(QStringLiteral("..."));
    auto *company = new QHBoxLayout;
    company->addWidget(Edt_sCompany, 1);
    company->addWidget(SBtn_sCompany);
    place(0, QStringLiteral("单位"), Edt_sCompany, company);

    for (const Column &c : Columns) {
        const QString column = QString::fromLatin1(c.column);
        const QString title = QString::fromUtf8(c.title);
        QWidget *parentPage = pages[c.page];
        QWidget *w = nullptr;
        // Stays null unless the control has a button beside it, in which case the layout is placed
        // instead of the bare control.
        QHBoxLayout *row = nullptr;
        switch (c.kind) {
        case 'c': {
            auto *box = new QComboBox(parentPage);
            box->setEditable(true);
            auto *dots = new QToolButton(parentPage);
            // One button has a fixed object name of its own; the others follow the column, as in
            // Sbtn_sSex.
            dots->setObjectName(column == QLatin1String("sEmplyType") ? QStringLiteral("SpeedButton1")
                                                                       : QStringLiteral("Sbtn_") + column);
            dots->setText(QStringLiteral("..."));
            // The button for sHuKouType is created and passed to lookup like the others, but stays
            // hidden.
            dots->setVisible(column != QLatin1String("sHuKouType"));
            row = new QHBoxLayout;
            row->addWidget(box, 1);
            row->addWidget(dots);
            lookup(box, c.listType, dots, false);
            w = box;
            break;
        }
        case 'd':
            w = new OptionalDateEdit(parentPage);
            break;
        case 's': {
            auto *spin = new QSpinBox(parentPage);
            spin->setRange(0, 100);
            w = spin;
            break;
        }
        case 'm':
            w = new QPlainTextEdit(parentPage);
            w->setMaximumHeight(c.page == 0 ? 50 : 90);
            break;
        default:
            w = new QLineEdit(parentPage);
            break;
        }
        w->setObjectName(QString::fromLatin1(c.object));
        place(c.page, title, w, row, c.kind == 'm');
        m_controls.insert(column, w);
        EditorField &f = field(column, w).title(title);
        // checkBeforeCategory puts the "0" back when the user empties one of these two.
        if (column == QLatin1String("fworkpos") || column == QLatin1String("iage"))
            f.startsAs(QStringLiteral("0"));
    }
    // These three columns must stay of kind e: for another kind of control the cast gives null,
    // and the pointers are used unchecked.
    Edt_sName = qobject_cast<QLineEdit *>(m_controls.value(QStringLiteral("sName")));
    Edt_fworkpos = qobject_cast<QLineEdit *>(m_controls.value(QStringLiteral("fworkpos")));
    Edt_iage = qobject_cast<QLineEdit *>(m_controls.value(QStringLiteral("iage")));
    numericKeys(Edt_fworkpos, true, true);
    numericKeys(Edt_iage, false, true);

    // The ten values the users title themselves, on the second page.
    for (int n = 1; n <= 10; ++n) {
        // The boxes belong to the columns sSelf1 to sSelf10 and all share one lookup list.
        auto *box = new QComboBox(pages[1]);
        box->setEditable(true);
        box->setObjectName(customComboName(n));
        const QString column = QStringLiteral("sSelf") + QString::number(n);
        QLabel *label = place(1, QStringLiteral("自定义") + QString::number(n), box);
        label->setObjectName(QStringLiteral("Lbl_") + column);
        label->setText(QStringLiteral("自定义") + QString::number(n));
        field(column, box);
        m_controls.insert(column, box);
        lookup(box, OfficeModules::StaffCustomList, nullptr, false);
    }
    BBtn_SelfField = new QPushButton(QStringLiteral("修改自定义信息"), pages[1]);
    BBtn_SelfField->setObjectName(QStringLiteral("BBtn_SelfField"));
    // The slot count is 31 by now, so 31 / 3 + 1 gives row 11, just below the last custom field in
    // row 10. Column 5 is the last of the grid.
    grids[1]->addWidget(BBtn_SelfField, slot[1] / 3 + 1, 5);
    customTitles(BBtn_SelfField);

    field(QStringLiteral("sCompany"), Edt_sCompany).title(QStringLiteral("单位"));
    // The photo's columns are written from the photo itself (beforeWrite).
    for (const QString &column : {QStringLiteral("sPhotoID"), QStringLiteral("sPhotoName")}) {
        // A hidden label serves as the control, so that the column counts among the record's
        // fields without showing on the form.
        auto *hidden = new QLabel(this);
        hidden->hide();
        field(column, hidden).title(QStringLiteral("照片"));
    }
    parentLink(OfficeModules::OwnCompany, -1);
    // The condition leaves out companies without a name; it ends in AND because further conditions
    // are to follow it.
    recordPicker(SBtn_sCompany, Edt_sCompany,
                 {OfficeModules::OwnCompany, QStringLiteral("单位名称,单位编号,办公地址"),
                  QStringLiteral("sName,sNo,sAddoffice"), QStringLiteral("本单位信息"), QStringLiteral(" (sName<>'') AND "),
                  QStringLiteral("168,108,220"), OfficeModules::OwnCompany, QStringLiteral("0"), {}, true});

    // The photo box beside the first page's fields.
    Pnl_EmPhoto = new QWidget(pages[0]);
    Pnl_EmPhoto->setObjectName(QStringLiteral("Pnl_EmPhoto"));
    // A plain QWidget does not paint its own background, so the white set below would not show
    // without this.
    Pnl_EmPhoto->setAutoFillBackground(true);
    QPalette white = Pnl_EmPhoto->palette();
    white.setColor(QPalette::Window, Qt::white);
    Pnl_EmPhoto->setPalette(white);
    auto *photoLayout = new QVBoxLayout(Pnl_EmPhoto);
    photoLayout->setContentsMargins(2, 2, 2, 2);
    imgPhoto = new QLabel(Pnl_EmPhoto);
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    imgPhoto->setFixedSize(105, 121);
    // The photo is stretched to the fixed 105 by 121 without regard to its proportions. Only the
    // display is scaled: pixmap() still returns the image in its own size, which viewPhoto relies
    // on.
    imgPhoto->setScaledContents(true);
    imgPhoto->setCursor(Qt::PointingHandCursor);
    imgPhoto->setToolTip(QStringLiteral("双击选择照片\n建议hxw:123X96像素\nJPG格式"));
    // QLabel has no double-click signal, so eventFilter watches for the event.
    imgPhoto->installEventFilter(this);
    photoLayout->addWidget(imgPhoto);
    auto *photoButtons = new QHBoxLayout;
    btnViewTrue = new QToolButton(Pnl_EmPhoto);
    btnViewTrue->setObjectName(QStringLiteral("btnViewTrue"));
    btnViewTrue->setText(QStringLiteral("原图"));
    btnViewTrue->setToolTip(QStringLiteral("按真实大小查看照片"));
    // Off until a photo is shown. DrawPhotoPlaceholder does not switch it off, so the methods that
    // call it do so themselves.
    btnViewTrue->setEnabled(false);
    Sbtn_AddEmPhoto = new QToolButton(Pnl_EmPhoto);
    Sbtn_AddEmPhoto->setObjectName(QStringLiteral("Sbtn_AddEmPhoto"));
    Sbtn_AddEmPhoto->setText(QStringLiteral("添加"));
    Sbtn_AddEmPhoto->setToolTip(QStringLiteral("添加照片"));
    Sbtn_DelEmPhoto = new QToolButton(Pnl_EmPhoto);
    Sbtn_DelEmPhoto->setObjectName(QStringLiteral("Sbtn_DelEmPhoto"));
    Sbtn_DelEmPhoto->setText(QStringLiteral("清除"));
    Sbtn_DelEmPhoto->setToolTip(QStringLiteral("清除照片"));
    photoButtons->addWidget(btnViewTrue);
    photoButtons->addWidget(Sbtn_AddEmPhoto);
    photoButtons->addWidget(Sbtn_DelEmPhoto);
    photoLayout->addLayout(photoButtons);
    photoLayout->addStretch(1);
    connect(Sbtn_AddEmPhoto, &QToolButton::clicked, this, [this] { choosePhoto(); });
    connect(Sbtn_DelEmPhoto, &QToolButton::clicked, this, [this] { clearPhoto(); });
    connect(btnViewTrue, &QToolButton::clicked, this, [this] { viewPhoto(); });

    auto *first = new QHBoxLayout(pages[0]);
    first->addLayout(grids[0], 1);
    first->addWidget(Pnl_EmPhoto, 0, Qt::AlignTop);
    auto *firstColumn = new QVBoxLayout;
    firstColumn->addWidget(attachmentPanel());
    setUnsavedAttachmentNotice(QStringLiteral("请先[保存]需要添加附件的主记录"));
    auto *second = new QVBoxLayout(pages[1]);
    second->addLayout(grids[1]);
    second->addStretch(1);
    // rowCount is one past the last row used, so the stretch lands on an empty row that takes the
    // spare height and keeps the fields together at the top.
    grids[0]->setRowStretch(grids[0]->rowCount(), 1);
    PC_Main->addTab(pages[0], QStringLiteral("基本信息"));
    PC_Main->addTab(pages[1], QStringLiteral("补充信息"));
    auto *date = new QHBoxLayout;
    date->addStretch(1);
    date->addWidget(new QLabel(QStringLiteral("编辑日期："), this));
    auto *editDate = new OptionalDateEdit(this);
    editDate->setObjectName(QStringLiteral("DTP_dDate"));
    date->addWidget(editDate);
    field(QStringLiteral("dDate"), editDate).title(QStringLiteral("编辑日期")).today();
    // Placed above the tabs, so the edit date is visible from both pages.
    body()->addLayout(date);
    body()->addWidget(PC_Main, 1);
    body()->addLayout(firstColumn);
    connect(PC_Main, &QTabWidget::currentChanged, this, [this](int page) {
        // Page 1 holds the ten custom fields, so their titles are applied each time it is opened.
        if (page == 1)
            CustomTitles::apply(ModuleNo, this, 10);
    });
    DrawPhotoPlaceholder();
}

void StaffEditor::LoadPickLists()
{
    // Filled anew each time: pressing the button again never lists an
    // entry twice.
    fillLookups(false);
    // Also set when the button did the loading, which spares afterNewRecord a second load.
    m_listsLoaded = true;
}

// Paints the picture for "no photo": a grey frame with a caption, in the label's own size so that
// it is not scaled. The result is a valid pixmap, so the null test in viewPhoto does not catch it;
// the disabled button does.
void StaffEditor::DrawPhotoPlaceholder()
{
    QPixmap pm(imgPhoto->size());
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0x80, 0x80, 0x80));
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height. Without the -1 the right and bottom lines would fall outside the pixmap.
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    p.setFont(font());
    const QString text = QStringLiteral("照片");
    // Centres the caption: a text 30 pixels wide in 105 starts at (105 - 30) / 2 = 37.
    const int x = (pm.width() - p.fontMetrics().horizontalAdvance(text)) / 2;
    // drawText takes the baseline, so adding the ascent puts the top of the text 30 pixels down.
    p.drawText(x, 30 + p.fontMetrics().ascent(), text);
    p.end();
    imgPhoto->setPixmap(pm);
}

// Shows the image at path, or the placeholder when the path is empty or the image cannot be
// loaded; reportFailure decides whether the user is told. m_photo is not touched in either case.
void StaffEditor::showPhotoFile(const QString &path, bool reportFailure)
{
    QPixmap pm;
    if (path.isEmpty() || !pm.load(path)) {
        if (reportFailure)
            Dialogs::info(QStringLiteral("读取照片失败！"));
        DrawPhotoPlaceholder();
        btnViewTrue->setEnabled(false);
        return;
    }
    imgPhoto->setPixmap(pm);
    btnViewTrue->setEnabled(true);
}

void StaffEditor::choosePhoto()
{
    const QString path = FileChooser::choose(this, QStringLiteral("picDlg"), QStringLiteral("*.jpg;jpeg|*.jpg;*.jpeg"),
                                             QString(), false);
    // No file chosen: the present photo stays.
    if (path.isEmpty())
        return;
    QPixmap pm;
    // Loading comes before m_photo.choose, so a file that cannot be read changes neither the
    // chosen photo nor the picture on the form.
    if (!pm.load(path)) {
        Dialogs::error(QStringLiteral("无法读取图片文件：") + QFileInfo(path).fileName());
        return;
    }
    // Notes the choice; prepare in checkBeforeSave stores the photo when the record is saved.
    m_photo.choose(path);
    imgPhoto->setPixmap(pm);
    btnViewTrue->setEnabled(true);
}

void StaffEditor::clearPhoto()
{
    DrawPhotoPlaceholder();
    // The row itself changes at the next save, when prepare gives the id and name to write.
    m_photo.clear();
    btnViewTrue->setEnabled(false);
}

void StaffEditor::viewPhoto()
{
    const QPixmap pm = imgPhoto->pixmap();
    if (pm.isNull())
        return;
    // The dialog lives on the stack, so run must not return before it is closed.
    QDialog view(this);
    view.setObjectName(QStringLiteral("FmViewPhoto"));
    view.setWindowTitle(QStringLiteral("查看照片全貌"));
    auto *lay = new QVBoxLayout(&view);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *full = new QLabel(&view);
    full->setPixmap(pm);
    lay->addWidget(full);
    ModalRunner::run(&view);
}

bool StaffEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgPhoto && event->type() == QEvent::MouseButtonDblClick) {
        choosePhoto();
        // True ends the handling of the double click here; all other events must go on to the base
        // class.
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

void StaffEditor::afterNewRecord()
{
    if (!m_listsLoaded) {
        WaitCursor wait;
        LoadPickLists();
    }
    // The photo is no ordinary field, so it is reset by hand. Otherwise the previous person's
    // photo would remain on a new record.
    m_photo.reset();
    Edt_sCompany->clear();
    DrawPhotoPlaceholder();
    btnViewTrue->setEnabled(false);
}

// Refuses nothing: it only turns a blank score or age into "0" and lets the save go on.
bool StaffEditor::checkBeforeCategory()
{
    if (Edt_fworkpos->text().trimmed().isEmpty())
        Edt_fworkpos->setText(QStringLiteral("0"));
    if (Edt_iage->text().trimmed().isEmpty())
        Edt_iage->setText(QStringLiteral("0"));
    return true;
}

// The photo comes last on purpose of order: a save refused for a missing name then leaves no
// stored copy behind.
bool StaffEditor::checkBeforeSave()
{
    if (Edt_sName->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您录入人员姓名"));
        Edt_sName->setFocus();
        return false;
    }
    // The company is asked for but not required. Agreeing opens the picker through its button, and
    // the save goes on with either answer.
    if (Edt_sCompany->text().trimmed().isEmpty()
        && Dialogs::confirm(QStringLiteral("请您先在下面选择【单位】,现在就选择?确定")))
        SBtn_sCompany->click();
    // The photo is stored before the row is written; a save that fails
    // takes the stored copy away again.
    if (!m_photo.prepare(&m_photoId, &m_photoName)) {
        Dialogs::error(QStringLiteral("照片无法保存：") + QFileInfo(m_photo.source()).fileName());
        return false;
    }
    // Tells the save button's handler that there is a photo to withdraw if a later step fails;
    // afterSave takes the flag back.
    m_photoPrepared = true;
    return true;
}

// Needs checkBeforeSave to have run, since its prepare call sets both values. They are inserted
// here because the hidden labels registered for these columns are given no text.
void StaffEditor::beforeWrite(RecordSave &save)
{
    save.values.insert(QStringLiteral("sPhotoID"), m_photoId);
    save.values.insert(QStringLiteral("sPhotoName"), m_photoName);
}

void StaffEditor::afterSave(bool)
{
    // Cleared along with the commit, so the save button's handler cannot withdraw a photo the
    // saved row now refers to.
    m_photoPrepared = false;
    m_photo.committed();
}

void StaffEditor::afterLoad(const QVariantMap &row)
{
    Edt_sCompany->setText(row.value(QStringLiteral("sCompany")).toString());
    // Has to come before storedId and localCopy, which answer for the photo loaded here.
    m_photo.load(row.value(QStringLiteral("sPhotoID")).toString(), row.value(QStringLiteral("sPhotoName")).toString());
    // A record without a photo is normal and gets the placeholder silently. Where an id is
    // recorded but its image cannot be shown, the user is told, hence the true in the call below.
    if (m_photo.storedId().isEmpty()) {
        DrawPhotoPlaceholder();
        btnViewTrue->setEnabled(false);
        return;
    }
    showPhotoFile(m_photo.localCopy(), true);
}
