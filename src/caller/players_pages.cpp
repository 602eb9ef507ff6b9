// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/players_pages.h"

#include "caller/announcement_text.h"
#include "caller/card_picture.h"
#include "caller/card_places.h"
#include "card/card_cursor.h"
#include "game/game_numbers.h"
#include "game/typed_numbers.h"
#include "sheet/sheet_template.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands outside zarneko; it
// registers the "players" resource so that ":/players/…" paths resolve.
static void initPlayersResource()
{
    Q_INIT_RESOURCE(players);
}

namespace zarneko {

namespace {

constexpr double kTenthsPerPoint = 254.0 / 72.0;
// Arial's ascent, descent and digit width in ems, which the phones' stand-in
// Liberation Sans shares: the numbers stand where the printed ones do.
constexpr double kAscent = 0.905;
// Used with kAscent to centre a shrunken card number.
constexpr double kDescent = 0.212;
// Width of one digit, used to tell whether a card number fits its box.
constexpr double kDigitWidth = 0.556;
// The card picture is sent once per card page: about two pixels to the
// printed point, sharp on a phone.
constexpr int kCardPictureWidth = 1028;
// Typed digits shown back in a message, at most.
constexpr qsizetype kLongestDigitsShown = 20;

// Links a stage to its key in the state JSON and to the marks of game.html that hold its title and
// its winner list.
struct StageKey
{
    Stage stage;
    const char *key; // in /state.json
    const char *title; // mark of the board page
    const char *list;
};

// game() puts each entry at its stage's value minus one, so the stages here must run from 1
// without gaps.
constexpr std::array<StageKey, kStages.size()> kStageKeys {{
    {Stage::FirstRow, "firstRow", "firstRowTitle", "firstRowList"},
    {Stage::TwoRows, "twoRows", "twoRowsTitle", "twoRowsList"},
    {Stage::FullCard, "fullCard", "fullCardTitle", "fullCardList"},
}};

// A file of the page, built into the program.
PageTemplate pageFile(const char *name)
{
    // The static runs once, before the first file is opened, however many files are loaded.
    [[maybe_unused]] static const bool registered = (initPlayersResource(), true);
    return PageTemplate(QStringLiteral(":/players/") + QLatin1String(name));
}

QByteArray decimal(double value)
{
    // Fixed notation with one decimal: 42.333 becomes "42.3".
    return QByteArray::number(value, 'f', 1);
}

QByteArray colourOf(QRgb colour)
{
    // Drops the alpha byte and pads to six hex digits: 0xff0000ff becomes "#0000ff".
    return "#" + QByteArray::number(colour & 0xffffff, 16).rightJustified(6, '0');
}

QByteArray sourceHash(const QByteArray &text)
{
    // A CSP hash source covers the exact bytes, so the style and script are hashed after licence
    // lines are removed, as text() returns them and as page() inserts them.
    return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
}

QByteArray pngAddress(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

QByteArray item(const QByteArray &attributes, const QString &text)
{
    // Attributes go in raw and must start with a space; only the text is escaped.
    return "<li" + attributes + ">" + htmlText(text) + "</li>";
}

QString grouped(qsizetype count)
{
    // Turkish grouping uses dots: 1234 becomes "1.234".
    return QLocale(QLocale::Turkish).toString(qlonglong(count));
}

// The last number called, a dash before the first.
QByteArray lastText(const std::vector<int> &calls)
{
    return calls.empty() ? QByteArray("–") : QByteArray::number(calls.back());
}

// At most kWinnersShown winners get an item each, and the rest are counted in one item; with a
// limit of 5 and 7 winners, that item reads "ve 2 kart daha".
QByteArray winnerItems(const GameState &game, Stage stage)
{
    const std::vector<Winner> &winners = game.winners(stage);
    if (winners.empty())
        return item(" class=\"none\"", QStringLiteral("Henüz yok"));
    QByteArray items;
    const std::size_t shown = std::min(winners.size(), std::size_t(PlayersPages::kWinnersShown));
    for (std::size_t i = 0; i < shown; ++i) {
        const Winner &w = winners[i];
        // The no-break space keeps the ordinal "2." on the same line as "sayıda".
        items += item(game.isFirstWinner(stage, w) ? " class=\"first\"" : "",
            QStringLiteral("Kart %1 · %2.\u00a0sayıda").arg(w.card).arg(w.call));
    }
    if (winners.size() > shown)
        items += item(
            " class=\"more\"", QStringLiteral("ve %1 kart daha").arg(grouped(qsizetype(winners.size() - shown))));
    return items;
}

} // namespace

// Each file is loaded here once, and a file that is not built in makes construction throw through
// PageTemplate.
PlayersPages::PlayersPages()
    : m_style(pageFile("players.css").text())
    , m_script(pageFile("players.js").text())
    , m_page(pageFile("page.html"))
    , m_boardPage(pageFile("board.html"))
    , m_gamePart(pageFile("game.html"))
    , m_cardPage(pageFile("card.html"))
    , m_cardPicture(pageFile("card.svg"))
    , m_messagePage(pageFile("message.html"))
{
    // Inline style and script are allowed by their hashes only: nothing else
    // the page could be made to carry would run.
    m_policy = "default-src 'none'; style-src " + sourceHash(m_style) + "; script-src " + sourceHash(m_script)
        + "; img-src data:; connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
    // The empty card is rendered once and reused as the background of each card picture.
    m_blankCard = pngAddress(blankCardPicture(kCardPictureWidth));
}

// A null game means no game has started yet: the board is all waiting, and every list shows its
// placeholder.
QByteArray PlayersPages::game(const GameState *game) const
{
    const std::vector<int> noCalls;
    const std::vector<int> &calls = game ? game->calls() : noCalls;
    const int last = calls.empty() ? 0 : calls.back();

    QByteArray board;
    for (int n = kLowestNumber; n <= kHighestNumber; ++n) {
        const bool called = game && game->called().test(std::size_t(n));
        // The last number gets "last" instead of "called".
        board += item(n == last ? " class=\"last\"" : called ? " class=\"called\"" : "", QString::number(n));
    }
    QByteArray callList;
    for (int n : calls)
        callList += item({}, QString::number(n));
    if (calls.empty())
        callList = item(" class=\"none\"", QStringLiteral("Henüz sayı çekilmedi"));

    std::array<QByteArray, kStages.size()> titles;
    std::array<QByteArray, kStages.size()> lists;
    for (const StageKey &stage : kStageKeys) {
        const std::size_t i = std::size_t(stage.stage) - 1;
        // Without a game, each title is made for zero winners.
        titles[i] = htmlText(winnersTitle(stage.stage, game ? game->winners(stage.stage).size() : 0));
        lists[i] = game ? winnerItems(*game, stage.stage) : item(" class=\"none\"", QStringLiteral("Henüz yok"));
    }
    // Every mark in game.html needs a pair here, or fill throws.
    return m_gamePart.fill({
        {"cards", game ? htmlText(game->cards().numbersText()) : QByteArray()},
        {"last", lastText(calls)},
        {"count", htmlText(game ? callCountText(game) : QStringLiteral("Oyun henüz başlamadı"))},
        {"board", board},
        {"calls", callList},
        {kStageKeys[0].title, titles[0]},
        {kStageKeys[0].list, lists[0]},
        {kStageKeys[1].title, titles[1]},
        {kStageKeys[1].list, lists[1]},
        {kStageKeys[2].title, titles[2]},
        {kStageKeys[2].list, lists[2]},
    });
}

// The kind is inserted unescaped, so it must be a literal such as "board", "card" or "message";
// the version is the same number that state() reports.
QByteArray PlayersPages::page(const char *kind, const QString &title, quint64 version, const QByteArray &body) const
{
    return m_page.fill({
        {"title", htmlText(title)},
        {"page", kind},
        {"version", QByteArray::number(version)},
        {"style", m_style},
        {"script", m_script},
        {"body", body},
    });
}

// It takes a fragment already built by game(), so one fragment can serve many requests.
QByteArray PlayersPages::boardPage(const QByteArray &game, quint64 version) const
{
    return page("board", QStringLiteral("Tombala"), version, m_boardPage.fill({{"game", game}}));
}

QByteArray PlayersPages::cardPicture(const GameState &game, const Card &card) const
{
    const CardPlaces &places = cardPlaces();
    const LabelStyle numberStyle = labelStyle(ElementKind::NumberLabel);
    // The style's size in points becomes drawing units: 14 points gives about 49.4.
    const double size = numberStyle.pointSize * kTenthsPerPoint;
    QByteArray numbers;
    QByteArray rings;
    QStringList rows;
    // The index runs on across rows, so places.numbers is read in the order of row A, then B, then
    // C.
    int index = 0;
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC}) {
        QStringList read;
        for (std::int32_t n : *row) {
            const QRectF &label = places.numbers[std::size_t(index++)];
            // The baseline sits one ascent below the top of the printed label, so the digit's top
            // lines up with it.
            numbers += "<text x=\"" + decimal(label.center().x()) + "\" y=\"" + decimal(label.top() + kAscent * size)
                + "\">" + QByteArray::number(n) + "</text>";
            if (game.called().test(std::size_t(n))) {
                const QRectF ring = calledRing(label);
                rings += "<ellipse cx=\"" + decimal(ring.center().x()) + "\" cy=\"" + decimal(ring.center().y())
                    + "\" rx=\"" + decimal(ring.width() / 2) + "\" ry=\"" + decimal(ring.height() / 2) + "\"/>";
                // The label lists every number and marks the called ones, so the picture can be
                // read without seeing it.
                read << QStringLiteral("%1 (çekildi)").arg(n);
            } else {
                read << QString::number(n);
            }
        }
        rows << read.join(QStringLiteral(", "));
    }

    // A card number too wide for its box is drawn smaller and centred in it,
    // as on paper.
    const LabelStyle cardStyle = labelStyle(ElementKind::CardNumberLabel);
    const QRectF &box = places.cardNumber;
    const QByteArray digits = QByteArray::number(card.number);
    double cardSize = cardStyle.pointSize * kTenthsPerPoint;
    double baseline = box.top() + kAscent * cardSize;
    // Estimated width against the box: four digits at size 60 take 4 × 0.556 × 60 ≈ 133, which is
    // too wide for a box of 100, so the size becomes 100 / 2.224 ≈ 45.
    if (digits.size() * kDigitWidth * cardSize > box.width()) {
        cardSize = box.width() / (digits.size() * kDigitWidth);
        // The glyphs span from one ascent above the baseline to one descent below it; centring
        // that span puts the baseline (0.905 − 0.212) / 2 × size below the centre, about 15.6 at
        // size 45.
        baseline = box.center().y() + (kAscent - kDescent) / 2 * cardSize;
    }
    const QByteArray cardNumber = "<text x=\"" + decimal(box.center().x()) + "\" y=\"" + decimal(baseline)
        + "\" font-size=\"" + decimal(cardSize) + "\">" + digits + "</text>";

    return m_cardPicture.fill({
        {"width", decimal(places.frame.width())},
        {"height", decimal(places.frame.height())},
        {"label", htmlText(QStringLiteral("Kart %1: %2").arg(card.number).arg(rows.join(QStringLiteral("; "))))},
        {"picture", m_blankCard},
        {"numberColour", colourOf(numberStyle.colour)},
        {"numberSize", decimal(size)},
        {"numbers", numbers},
        {"cardNumberColour", colourOf(cardStyle.colour)},
        {"cardNumber", cardNumber},
        {"rings", rings},
    });
}

PlayersPages::Answer PlayersPages::cardPage(const GameState *game, QStringView digits, quint64 version) const
{
    // Anything that does not read as digits gets a message page, not a card page.
    const std::optional<std::int64_t> value = readDigits(digits);
    if (!value)
        return {404,
            messagePage(QStringLiteral("Sayfa yok"),
                QStringLiteral("Kart adresi /kart/ ve kartın numarasıdır, örneğin /kart/17."))};
    const bool inRange = *value >= kFirstCardNumber && *value <= kLastCardNumber;
    // An in-range number is shown as its read value; other input is shown as typed and cut after
    // 20 characters with an ellipsis.
    const QString number = inRange            ? QString::number(*value)
        : digits.size() > kLongestDigitsShown ? digits.left(kLongestDigitsShown).toString() + u'…'
                                              : digits.toString();
    const QString title = QStringLiteral("Kart %1").arg(number);
    const std::vector<int> noCalls;
    const std::vector<int> &calls = game ? game->calls() : noCalls;
    // What the page's script compares each change with: the cards in play,
    // the card's numbers and those of them called.
    struct Shown
    {
        QByteArray picture;
        QString progress;
        const char *progressClass;
        QString detail;
        QByteArray numbers;
        QByteArray marked;
    };
    // The lambda refers to game, title and calls by reference; callCountText handles a null game.
    const auto answer = [&](int status, const Shown &shown) {
        return Answer {status,
            page("card", title, version,
                m_cardPage.fill({
                    {"cards", game ? htmlText(game->cards().numbersText()) : QByteArray()},
                    {"numbers", shown.numbers},
                    {"marked", shown.marked},
                    {"card", shown.picture},
                    {"progress", htmlText(shown.progress)},
                    {"progressClass", shown.progressClass},
                    {"detail", htmlText(shown.detail)},
                    {"last", lastText(calls)},
                    {"count", htmlText(callCountText(game))},
                }))};
    };
    // A missing game still gets a full card page, with status 404.
    if (!game)
        return answer(404,
            {{}, QStringLiteral("Oyun henüz başlamadı."), "missing",
                QStringLiteral("Kartınız oyun başlayınca burada görünür."), {}, {}});
    // The range check comes first, so only in-range values are converted to CardNumber.
    if (!inRange || !game->cards().indexOf(CardNumber(*value)))
        return answer(404,
            {{}, QStringLiteral("Kart %1 bu oyunda yok.").arg(number), "missing",
                QStringLiteral("Numarayı kartınızın üstünden yeniden okuyun ya da çekilişi yapana sorun."), {}, {}});

    const auto cardNumber = CardNumber(*value);
    const Card card = game->card(cardNumber);
    QList<QByteArray> numbers;
    QList<QByteArray> marked;
    // Both lists are space-separated and follow the card's row order; marked is a subset of
    // numbers.
    for (const CardRow *row : {&card.rowA, &card.rowB, &card.rowC}) {
        for (std::int32_t n : *row) {
            numbers << QByteArray::number(n);
            if (game->called().test(std::size_t(n)))
                marked << numbers.last();
        }
    }
    // A count of complete rows from 1 up is read as the stage of that number.
    const int rows = game->completeRows(cardNumber);
    QString detail = stagesReachedText(game->stageCalls(cardNumber));
    if (!detail.isEmpty())
        detail = QLocale(QLocale::Turkish).toUpper(detail.left(1)) + detail.mid(1) + u'.';
    return answer(200,
        {cardPicture(*game, card),
            rows == 0 ? QStringLiteral("Henüz tamamlanan sıra yok") : stageTitle(Stage(rows)) + u'!',
            rows == 0 ? "" : "reached", detail, numbers.join(' '), marked.join(' ')});
}

QByteArray PlayersPages::messagePage(const QString &title, const QString &message) const
{
    // Message pages carry version 0.
    return page("message", title, 0, m_messagePage.fill({{"message", htmlText(message)}}));
}

QByteArray PlayersPages::state(const GameState *game, quint64 version)
{
    QJsonArray calls;
    if (game)
        for (int n : game->calls())
            calls.append(n);
    QJsonObject winners;
    for (const StageKey &stage : kStageKeys) {
        QJsonArray listed;
        qsizetype count = 0;
        if (game) {
            const std::vector<Winner> &all = game->winners(stage.stage);
            count = qsizetype(all.size());
            // Only kWinnersListed winners are listed, while count keeps the full total.
            for (std::size_t i = 0; i < std::min(all.size(), std::size_t(kWinnersListed)); ++i)
                listed.append(
                    QJsonObject {{QStringLiteral("card"), qint64(all[i].card)}, {QStringLiteral("call"), all[i].call}});
        }
        winners.insert(QLatin1String(stage.key),
            QJsonObject {{QStringLiteral("count"), double(count)}, {QStringLiteral("listed"), listed}});
    }
    const QJsonObject state {
        {QStringLiteral("version"), double(version)},
        {QStringLiteral("playing"), game != nullptr},
        {QStringLiteral("cardsInPlay"), game ? game->cards().numbersText() : QString()},
        {QStringLiteral("cardsInPlayCount"), game ? double(game->cards().count()) : 0.0},
        {QStringLiteral("calls"), calls},
        {QStringLiteral("last"), game && !game->calls().empty() ? QJsonValue(game->calls().back()) : QJsonValue()},
        {QStringLiteral("winners"), winners},
    };
    // Compact output without whitespace.
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

} // namespace zarneko
