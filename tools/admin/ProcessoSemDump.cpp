/*
 * Counts the live objects, turning the dumpable flag off at the first one.
 */
#include "ProcessoSemDump.h"

#include <sys/prctl.h>

namespace {

int vivos = 0;
bool eraDumpable = true;

}  // namespace

ProcessoSemDump::ProcessoSemDump() {
    if (vivos++ > 0) return;
    eraDumpable = prctl(PR_GET_DUMPABLE) != 0;
    prctl(PR_SET_DUMPABLE, 0);
}

ProcessoSemDump::~ProcessoSemDump() {
    // A process that was not dumpable before stays so.
    if (--vivos == 0 && eraDumpable) prctl(PR_SET_DUMPABLE, 1);
}
