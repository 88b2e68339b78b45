#pragma once
// What the editor tests share: a fresh program for each test with the
// administrator logged in and a script playing the user in front of modal
// windows, and an editor opened as the dispatcher opens it.
#include <QString>
#include <QTest>
#include <editorroute.h>
#include <memory>
#include <modalscript.h>
#include <moduleform.h>
#include <recordpicker.h>
#include <testenv.h>
#include <windowregistry.h>

namespace EditorTest {

// Every right of a module, as the administrator holds them.
inline const QString AllRights = QStringLiteral("111111111111111111111");

// The editor of module with its category list, on recordId (0: a new record),
// opened from the record parentId of parentModule when given.
template <class Editor>
std::unique_ptr<Editor> open(int module, int sortType, int recordId, const QString &rights = AllRights,
                             int parentModule = 0, int parentId = -1)
{
    auto e = std::make_unique<Editor>();
    e->ModuleNo = module;
    e->SortTypeNo = sortType;
    e->RecordId = recordId;
    e->RightsText = rights;
    e->ParentModuleNo = parentModule;
    e->ParentId = parentId;
    e->rolesApplied();
    e->show();
    return e;
}

// The same, opened from a record of parentModule (ParentModuleNo and
// ParentId set as the dispatcher sets them).
template <class Editor>
std::unique_ptr<Editor> openFrom(int module, int sortType, int recordId, int parentModule, int parentId)
{
    auto e = std::make_unique<Editor>();
    e->ModuleNo = module;
    e->SortTypeNo = sortType;
    e->RecordId = recordId;
    e->RightsText = AllRights;
    e->ParentModuleNo = parentModule;
    e->ParentId = parentId;
    e->rolesApplied();
    e->show();
    return e;
}

// The registered editor of module on a new record with every right, shown:
// made as the opener makes it (an editor routed by its form name is found
// under that name); nullptr when the module has none.
inline std::unique_ptr<QWidget> openRegistered(int module, int sortType = 0)
{
    const WindowRegistry &registry = WindowRegistry::instance();
    WindowRegistry::Factory make = registry.editor(module);
    if (!make && registry.route(module))
        make = registry.named(registry.route(module)->Editor);
    std::unique_ptr<QWidget> w(make ? make(nullptr) : nullptr);
    auto *form = dynamic_cast<ModuleForm *>(w.get());
    if (!form)
        return nullptr;
    form->ModuleNo = module;
    form->SortTypeNo = sortType;
    form->RecordId = 0;
    form->RightsText = AllRights;
    form->rolesApplied();
    w->show();
    return w;
}

// Answers a record picker with one chosen record.
inline ModalScript::Step pick(const QString &names, int id)
{
    return [names, id](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->PickNames = names;
        p->PickIds = QString::number(id);
        return int(QDialog::Accepted);
    };
}

// Closes the window unsaved and notes the record it was opened on (-2 for
// a window that is no module form).
inline ModalScript::Step noteRecord(QList<int> *records)
{
    return [records](QDialog *d) {
        auto *form = dynamic_cast<ModuleForm *>(d);
        *records << (form ? form->RecordId : -2);
        return int(QDialog::Rejected);
    };
}

// Started in the test's init(), stopped in its cleanup().
struct Run
{
    TestEnv *env = nullptr;
    std::unique_ptr<ModalScript> modal;

    bool start()
    {
        env = new TestEnv;
        if (!env->startProgram())
            return false;
        env->loginAdmin();
        modal = std::make_unique<ModalScript>();
        return true;
    }
    void stop()
    {
        modal.reset();
        WindowRegistry::instance().clear();
        delete env;
        env = nullptr;
    }
};

} // namespace EditorTest
