// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "cli/sheet_run.h"

#include "base/program_error.h"
#include "card/run_origin.h"
#include "cli/console.h"
#include "cli/number_arguments.h"
#include "cli/usage_error.h"
#include "picture/picture_loader.h"
#include "register/print_register.h"
#include "register/register_text.h"
#include "register/register_use.h"
#include "sheet/card_sheet.h"
#include "sheet/output_pictures.h"
#include "sheet/sheet_pages.h"
#include "sheet/sheet_template.h"

#include <QCoreApplication>

#include <vector>

namespace zarneko {

namespace {

// Progress is worth showing from this many sheets on.
constexpr int kSheetsWorthProgress = 50;

} // namespace

// The run always starts at the first card of the set that holds fromCard, not at fromCard itself.
RunOrigin SheetRun::cards() const
{
    return RunOrigin::ofFixedSeries(firstCardOfSet(fromCard), sheets);
}

// With --next, the register supplies the start. Unless --again is given, the register is asked
// which fixed-series cards in the run's range were printed before. The range runs from the start
// set's first card to first + sheets * kSlotsPerSet - 1.
void checkAgainstRegister(SheetRun &run)
{
    std::optional<std::int64_t> next;
    std::vector<RegisterEntry> printed;
    const auto lastCard = [&](std::int64_t first) { return first + std::int64_t(run.sheets) * kSlotsPerSet - 1; };
    // `used` is false when the register could not be used. Then `next` and `printed` stay empty
    // and only --next fails below.
    const bool used = useRegister([&](PrintRegister &printRegister) {
        if (run.next)
            next = printRegister.nextCard();
        const std::int64_t first = firstCardOfSet(next.value_or(run.fromCard));
        if (!run.again)
            printed = printRegister.fixedSeriesPrinted(first, lastCard(first));
    });
    // The start from the register is known only now, so the fit check in read(), which used
    // fromCard's default of 1, is repeated for it.
    if (run.next) {
        if (!used)
            throw ProgramError("--next için sıradaki kart bulunamadı: basılan kartların kaydı kullanılamıyor");
        if (!setsFitFrom(*next, run.sheets))
            throw ProgramError(QStringLiteral("Kayda göre sıradaki kart %1; %2 sayfa son kartı (%3) geçiyor")
                                   .arg(*next)
                                   .arg(run.sheets)
                                   .arg(kLastCardNumber));
        // fromCard is overwritten so cards(), the page making and recordInRegister all use the
        // start taken from the register.
        run.fromCard = *next;
    }
    if (!printed.empty()) {
        // With --next, fromCard now equals the looked-up card, so this range matches the one used
        // in the query.
        const std::int64_t first = firstCardOfSet(run.fromCard);
        throw ProgramError(
            printedBeforeText(printed, first, lastCard(first)) + QStringLiteral("\nYine de basmak için --again verin"));
    }
}

void recordInRegister(const SheetRun &run, OutputKind output, const QString &where, const QString &command)
{
    // The result of useRegister is not checked: a failed entry does not fail a command whose
    // output is already made.
    useRegister([&](PrintRegister &printRegister) {
        RegisterEntry entry = RegisterEntry::of(run.cards(), output, where, command);
        printRegister.record(entry);
    });
}

// The options are added to the parser here, so this object must be built before parser.parse is
// called.
SheetRunOptions::SheetRunOptions(CommandParser &parser)
    : m_sheets(QStringLiteral("sheets"),
        QStringLiteral("Kaç sayfa: her sayfa bir set, dört kart (1 ile %1 arası).").arg(kMostSheets),
        QStringLiteral("sayı"))
    , m_fromCard(QStringLiteral("from-card"), QStringLiteral("İlk sayfa bu kartın setiyle başlar; verilmezse 1. kart."),
          QStringLiteral("numara"))
    , m_next(QStringLiteral("next"),
          QStringLiteral("İlk sayfa, basılan kartların kaydına göre sıradaki kartla başlar (--from-card yerine)."))
    , m_again(QStringLiteral("again"), QStringLiteral("Kayıtta daha önce basılmış görünen kartları da basar."))
    , m_picture(QStringLiteral("picture"),
          QStringLiteral("Kartların arkasındaki resim: .bmp, .ico, .emf ya da .wmf; verilmezse programın kart resmi."),
          QStringLiteral("dosya"))
{
    parser.addOption(m_sheets);
    parser.addOption(m_fromCard);
    parser.addOption(m_next);
    parser.addOption(m_again);
    parser.addOption(m_picture);
}

SheetRun SheetRunOptions::read(const CommandParser &parser) const
{
    if (!parser.isSet(m_sheets))
        throw UsageError("Kaç sayfa olacağını --sheets ile verin.");
    SheetRun run;
    run.sheets = countArgument(parser.value(m_sheets), QStringLiteral("--sheets"), kMostSheets);
    // --from-card and --next are rejected together because each gives the run's start.
    if (parser.isSet(m_fromCard) && parser.isSet(m_next))
        throw UsageError("--from-card ile --next birlikte verilmez: ya ilk kartı verin ya da kayıttan alın.");
    if (parser.isSet(m_fromCard))
        run.fromCard = cardNumberArgument(parser.value(m_fromCard));
    run.next = parser.isSet(m_next);
    run.again = parser.isSet(m_again);
    // Without --from-card this checks from card 1, and with --next the check is repeated in
    // checkAgainstRegister.
    if (!setsFitFrom(run.fromCard, run.sheets))
        throw UsageError(QStringLiteral("%1 numaralı karttan başlayan %2 sayfa son kartı (%3) geçiyor.")
                             .arg(run.fromCard)
                             .arg(run.sheets)
                             .arg(kLastCardNumber));
    if (parser.isSet(m_picture)) {
        run.pictureFile = parser.value(m_picture);
        // An empty value is refused because an empty pictureFile means the card artwork.
        if (run.pictureFile.isEmpty())
            throw UsageError("--picture ile bir resim dosyası verin.");
    }
    return run;
}

std::shared_ptr<const SheetPages> sheetRunPages(const SheetRun &run)
{
    // The run starts from the default sheet's pictures. A picture file then replaces the picture
    // of every frame, slots 1 to kSlotCount.
    QHash<QString, Picture> pictures = CardSheet().page().pictures;
    if (!run.pictureFile.isEmpty()) {
        Picture picture;
        try {
            picture = loadPicture(run.pictureFile);
        } catch (const ProgramError &error) {
            // The loader's error is given again with the file's name in front.
            throw ProgramError(QStringLiteral("\"%1\" resmi yüklenemedi: %2").arg(run.pictureFile, error.message()));
        }
        for (int slot = 1; slot <= kSlotCount; ++slot)
            pictures.insert(toQString(frameName(slot)), picture);
    }
    auto pages = SheetPages::ofSets(replayedSets(run.cards()), pictures);
    if (pages->pictureCutShort()) // once for the run: every sheet shows the same part
        printError(QStringLiteral("%1: %2\n")
                       .arg(QCoreApplication::applicationName(), QString::fromUtf8(kPictureCutShortMessage)));
    return pages;
}

SheetRunProgress::SheetRunProgress(const QString &label, const SheetRun &run)
{
    // The bar is made only for runs of at least kSheetsWorthProgress sheets. The interrupt guard
    // member exists for every run.
    if (run.sheets >= kSheetsWorthProgress)
        m_bar.emplace(label, run.sheets);
}

OutputControl SheetRunProgress::control(std::function<bool()> failed)
{
    OutputControl control;
    // The callback captures `this`, so the returned control must not be used after this
    // SheetRunProgress is destroyed.
    control.pageDone = [this](int done) {
        if (m_bar)
            m_bar->setDone(done);
    };
    // An empty `failed` counts as never failed, so only a signal cancels the writing.
    control.cancelled = [failed = std::move(failed)] { return InterruptGuard::interrupted() || (failed && failed()); };
    return control;
}

} // namespace zarneko
