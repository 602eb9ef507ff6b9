// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "sheet/cups_library.h"

#include <QLibrary>

#include <optional>

namespace zarneko {

namespace {

// Casts the symbol to the exact pointer type taken from the CUPS header; an absent symbol leaves
// the pointer null and gives false.
template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<CupsLibrary> load()
{
    // The library's major version is that of the interface compiled against.
    QLibrary library(QStringLiteral("cups"), CUPS_VERSION_MAJOR);
    if (!library.load())
        return std::nullopt;
    // Value-initialised, so every pointer starts null.
    CupsLibrary cups {};
    // The && chain stops at the first missing function, and a partly filled struct is dropped, so
    // callers see every function or none.
    const bool complete = resolve(library, "cupsAddOption", cups.cupsAddOption)
        && resolve(library, "cupsCancelJob2", cups.cupsCancelJob2)
        && resolve(library, "cupsCreateJob", cups.cupsCreateJob)
        && resolve(library, "cupsDoRequest", cups.cupsDoRequest)
        && resolve(library, "cupsEncryption", cups.cupsEncryption)
        && resolve(library, "cupsFinishDocument", cups.cupsFinishDocument)
        && resolve(library, "cupsFreeDests", cups.cupsFreeDests)
        && resolve(library, "cupsFreeOptions", cups.cupsFreeOptions)
        && resolve(library, "cupsGetDests2", cups.cupsGetDests2)
        && resolve(library, "cupsLastError", cups.cupsLastError)
        && resolve(library, "cupsLastErrorString", cups.cupsLastErrorString)
        && resolve(library, "cupsServer", cups.cupsServer)
        && resolve(library, "cupsStartDocument", cups.cupsStartDocument)
        && resolve(library, "cupsWriteRequestData", cups.cupsWriteRequestData)
        && resolve(library, "httpClose", cups.httpClose) && resolve(library, "httpConnect2", cups.httpConnect2)
        && resolve(library, "httpSetTimeout", cups.httpSetTimeout) && resolve(library, "ippDelete", cups.ippDelete)
        && resolve(library, "ippNewRequest", cups.ippNewRequest) && resolve(library, "ippPort", cups.ippPort);
    if (!complete)
        return std::nullopt;
    return cups; // the library stays loaded: QLibrary unloads only when asked to
}

} // namespace

const CupsLibrary *cupsLibrary()
{
    // Initialised once, even with several threads calling; a failed load is kept too, so later
    // calls return null without loading again.
    static const std::optional<CupsLibrary> cups = load();
    // Points into the static, so the pointer stays valid for the rest of the program.
    return cups ? &*cups : nullptr;
}

} // namespace zarneko
