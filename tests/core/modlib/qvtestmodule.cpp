// A module library for the tests: one function that writes its arguments to
// the file named by QV_TESTMODULE_LOG, and one that fails by throwing.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

QV_EXPORT int qvModuleRecord(int parentId, int loginUserId, const char *userName, int moduleNo, int recordTag,
                             const char *presetCategory, const char *rightsShort, int parentModuleNo,
                             int workFlowActId, int useCatalog, int showMode)
{
    const char *path = std::getenv("QV_TESTMODULE_LOG");
    if (!path)
        return 1;
    if (FILE *f = std::fopen(path, "a")) {
        std::fprintf(f, "%d|%d|%s|%d|%d|%s|%s|%d|%d|%d|%d\n", parentId, loginUserId, userName, moduleNo, recordTag,
                     presetCategory, rightsShort, parentModuleNo, workFlowActId, useCatalog, showMode);
        std::fclose(f);
    }
    return 0;
}

QV_EXPORT int qvModuleThrow(int, int, const char *, int, int, const char *, const char *, int, int, int, int)
{
    throw std::runtime_error("module failed");
}
