// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/caller_window.h"

#include "base/command_edge.h"
#include "caller/caller_colours.h"
#include "caller/card_picture.h"
#include "caller/fitted_text.h"
#include "caller/number_board.h"
#include "caller/scaled_image.h"
#include "caller/winner_list_model.h"
#include "game/input_error.h"
#include "game/secure_draw.h"
#include "game/typed_numbers.h"
#include "sheet_ui/busy_cursor.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include <algorithm>

namespace zarneko {

namespace {

// How each stage is named: in a title, inside a sentence, and in the object
// names of its list and title.
struct StageText
{
    const char *title;
    const char *objectName;
};

constexpr std::array<StageText, kStages.size()> kStageTexts {{
    {"Çinko", "firstRow"},
    {"İkinci çinko", "twoRows"},
    {"Tombala", "fullCard"},
}};

const StageText &textOf(Stage stage)
{
    return kStageTexts[std::size_t(stage) - 1];
}

// A labelled field and the button that acts on it, in one row. The label's
// underlined letter (Alt and the letter) puts the cursor in the field; Enter
// in the field does what the button does. Object names: <field>Label,
// <field>Edit, then the button's.
struct EntryRow
{
    const char *label;
    const char *field;
    const char *placeholder;
    const char *button;
    const char *buttonName;
};

constexpr EntryRow kCardsRow {"Oyundaki &kartlar:", "cards", "örneğin 1-400, 801-1200", "Yeni oyun", "newGameButton"};
constexpr EntryRow kNumberRow {"&Torbadan çekilen:", "number", "1-90", "İşaretle", "markButton"};
constexpr EntryRow kClaimRow {"Kart k&ontrolü:", "claim", "kart no", "Kartı göster", "claimButton"};

// The claim picture is composed at this width and scaled to its place.
constexpr int kClaimPictureWidth = 1000;

QString grouped(std::int64_t count)
{
    return QLocale(QLocale::Turkish).toString(count);
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit *addEntryRow(
    QWidget *parent, QBoxLayout *rows, const EntryRow &row, CallerWindow *window, void (CallerWindow::*command)())
{
    auto *entry = new QHBoxLayout;
    QLabel *caption = label(QString::fromUtf8(row.label), (QByteArray(row.field) + "Label").constData(), parent);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(row.field) + QStringLiteral("Edit"));
    edit->setPlaceholderText(QString::fromUtf8(row.placeholder));
    caption->setBuddy(edit);
    QPushButton *act = button(QString::fromUtf8(row.button), row.buttonName, parent);
    entry->addWidget(caption);
    entry->addWidget(edit, 1);
    entry->addWidget(act);
    rows->addLayout(entry);
    QObject::connect(edit, &QLineEdit::returnPressed, window, command);
    QObject::connect(act, &QPushButton::clicked, window, command);
    return edit;
}

} // namespace

CallerWindow::CallerWindow(GameFile file, CallerDialogs dialogs, QWidget *parent)
    : QWidget(parent)
    , m_file(std::move(file))
    , m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("CallerWindow"));
    setWindowTitle(QStringLiteral("Zarneko Çekiliş"));
    buildControls();
    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &CallerWindow::toggleFullScreen);
    auto *leaveFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leaveFullScreen, &QShortcut::activated, this, [this] {
        if (isFullScreen())
            toggleFullScreen();
    });
    resize(1024, 768);
    showGame();
    scaleFonts();
    m_cardsEdit->setFocus(Qt::OtherFocusReason);
}

CallerWindow::~CallerWindow() = default;

void CallerWindow::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->addWidget(buildTopStrip());
    root->addWidget(buildCaller(), 11);
    m_history = label(QString(), "history", this);
    m_history->setWordWrap(true);
    root->addWidget(m_history);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildWinners(), 3);
    bottom->addWidget(buildClaimCheck(), 2);
    root->addLayout(bottom, 8);
    m_message = label(QString(), "message", this);
    m_message->setWordWrap(true);
    root->addWidget(m_message);
    m_fontSizes.push_back({m_message, 1.0, true});
}

QWidget *CallerWindow::buildTopStrip()
{
    auto *strip = new QWidget(this);
    auto *rows = new QVBoxLayout(strip);
    rows->setContentsMargins(0, 0, 0, 0);
    m_cardsEdit = addEntryRow(strip, rows, kCardsRow, this, &CallerWindow::newGame);
    auto *notes = new QHBoxLayout;
    QLabel *series = label(QStringLiteral("Yalnızca sabit seriden kartlar oyunda olabilir: Zarneko Kart'ta \"Rand\" "
                                          "işaretlenmeden basılan kartlar."),
        "seriesNote", strip);
    series->setWordWrap(true);
    notes->addWidget(series, 3);
    m_gameSummary = label(QString(), "gameSummary", strip);
    m_gameSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_gameSummary->setWordWrap(true);
    notes->addWidget(m_gameSummary, 2);
    rows->addLayout(notes);
    m_fontSizes.push_back({series, 0.8, false});
    m_fontSizes.push_back({m_gameSummary, 0.8, false});
    return strip;
}

QWidget *CallerWindow::buildCaller()
{
    auto *area = new QWidget(this);
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    m_board = new NumberBoard(area);
    m_board->setObjectName(QStringLiteral("board"));
    columns->addWidget(m_board, 3);

    auto *side = new QVBoxLayout;
    QLabel *lastTitle = label(QStringLiteral("Son sayı"), "lastNumberTitle", area);
    lastTitle->setAlignment(Qt::AlignCenter);
    side->addWidget(lastTitle);
    m_lastNumber = new FittedText(area);
    m_lastNumber->setObjectName(QStringLiteral("lastNumber"));
    side->addWidget(m_lastNumber, 1);
    m_callCount = label(QString(), "callCount", area);
    m_callCount->setAlignment(Qt::AlignCenter);
    side->addWidget(m_callCount);
    m_numberEdit = addEntryRow(area, side, kNumberRow, this, &CallerWindow::callTypedNumber);
    auto *commands = new QHBoxLayout;
    QPushButton *draw = button(QStringLiteral("Sayı çek"), "drawButton", area);
    QPushButton *undo = button(QStringLiteral("Geri al"), "undoButton", area);
    commands->addWidget(draw, 2);
    commands->addWidget(undo, 1);
    side->addLayout(commands);
    columns->addLayout(side, 2);
    m_fontSizes.push_back({lastTitle, 1.2, true});
    m_fontSizes.push_back({m_callCount, 1.2, true});
    m_fontSizes.push_back({draw, 1.5, true});
    m_fontSizes.push_back({undo, 1.2, true});

    connect(draw, &QPushButton::clicked, this, &CallerWindow::drawNumber);
    connect(undo, &QPushButton::clicked, this, &CallerWindow::undoCall);
    return area;
}

QWidget *CallerWindow::buildWinners()
{
    auto *area = new QWidget(this);
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    for (Stage stage : kStages) {
        const std::size_t i = std::size_t(stage) - 1;
        const QString name = QString::fromLatin1(textOf(stage).objectName);
        auto *column = new QVBoxLayout;
        m_stageTitles[i] = new QLabel(area);
        m_stageTitles[i]->setObjectName(name + QStringLiteral("Title"));
        column->addWidget(m_stageTitles[i]);
        // The first winners stay in sight above the list, which follows the newest.
        m_firstWinners[i] = new QLabel(area);
        m_firstWinners[i]->setObjectName(name + QStringLiteral("First"));
        m_firstWinners[i]->setWordWrap(true);
        m_firstWinners[i]->setAutoFillBackground(true);
        QPalette gold = m_firstWinners[i]->palette();
        gold.setColor(QPalette::Window, kGold);
        gold.setColor(QPalette::WindowText, Qt::black);
        m_firstWinners[i]->setPalette(gold);
        column->addWidget(m_firstWinners[i]);
        m_stageModels[i] = new WinnerListModel(stage, this);
        // A table of one column rather than a list view: with rows of one
        // fixed height, adding winners costs the same for ten as for a
        // million, where a list view lays out every row again.
        m_stageLists[i] = new QTableView(area);
        m_stageLists[i]->setObjectName(name + QStringLiteral("List"));
        m_stageLists[i]->setModel(m_stageModels[i]);
        m_stageLists[i]->horizontalHeader()->hide();
        m_stageLists[i]->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        m_stageLists[i]->verticalHeader()->hide();
        m_stageLists[i]->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_stageLists[i]->setShowGrid(false);
        m_stageLists[i]->setWordWrap(false);
        m_stageLists[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_stageLists[i]->setSelectionMode(QAbstractItemView::NoSelection);
        column->addWidget(m_stageLists[i], 1);
        columns->addLayout(column, 1);
        m_fontSizes.push_back({m_stageTitles[i], 1.1, true});
        m_fontSizes.push_back({m_firstWinners[i], 1.0, true});
        m_fontSizes.push_back({m_stageLists[i], 0.9, false});
    }
    return area;
}

QWidget *CallerWindow::buildClaimCheck()
{
    auto *area = new QWidget(this);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    m_claimEdit = addEntryRow(area, rows, kClaimRow, this, &CallerWindow::checkClaim);
    m_claimPicture = new ScaledImage(area);
    m_claimPicture->setObjectName(QStringLiteral("claimPicture"));
    rows->addWidget(m_claimPicture, 1);
    m_claimResult = label(QString(), "claimResult", area);
    m_claimResult->setWordWrap(true);
    rows->addWidget(m_claimResult);

    return area;
}

template <typename Command> void CallerWindow::run(Command &&command)
{
    say(QString());
    // Input the window can answer itself is said in the window; any other
    // failure goes to the error box like every command's.
    runCommand([&] {
        try {
            command();
        } catch (const InputError &failure) {
            say(failure.message(), true);
        }
    });
}

GameState &CallerWindow::playing()
{
    if (!m_game)
        throw InputError("Önce oyundaki kartları yazıp \"Yeni oyun\" ile oyunu başlatın.");
    return *m_game;
}

void CallerWindow::offerSavedGame()
{
    run([this] {
        GameFile::Found found = m_file.open();
        if (!found.problem.isEmpty()) {
            m_dialogs.tell(this, found.problem);
            say(found.problem, true);
            return;
        }
        if (!found.game)
            return;
        const GameRecord &saved = *found.game;
        const QString question
            = QStringLiteral("Kaydedilmiş bir oyun var: %1 kart oyunda (%2), %3 sayı çekilmiş.\n\nBu oyuna kaldığı "
                             "yerden devam edilsin mi?")
                  .arg(grouped(saved.cards.count()), saved.cards.text())
                  .arg(saved.calls.size());
        // Going on is what is usually wanted; declining discards nothing yet.
        if (!m_dialogs.ask(this, question, true)) {
            m_setAside = saved;
            say(QStringLiteral("Kaydedilmiş oyun bekliyor; yeni bir oyun başlatılınca silinecek."));
            return;
        }
        std::unique_ptr<GameState> game;
        {
            const BusyCursor busy;
            game = std::make_unique<GameState>(GameState::restore(saved));
        }
        startPlaying(std::move(game));
        say(QStringLiteral("Oyun kaldığı yerden sürüyor."));
    });
}

void CallerWindow::newGame()
{
    run([this] {
        CardsInPlay cards = CardsInPlay::parse(m_cardsEdit->text());
        if (m_game && !m_game->calls().empty()) {
            const QString question = QStringLiteral("Şimdiki oyunda %1 sayı çekildi. Yeni oyun başlarsa bu oyun "
                                                    "silinecek.\n\nYeni oyun başlasın mı?")
                                         .arg(m_game->calls().size());
            if (!m_dialogs.ask(this, question, false))
                return;
        } else if (!m_game && m_setAside) {
            const QString question = QStringLiteral("Kaydedilmiş oyun (%1 sayı çekilmiş) silinecek.\n\nYeni oyun "
                                                    "başlasın mı?")
                                         .arg(m_setAside->calls.size());
            if (!m_dialogs.ask(this, question, false))
                return;
        }
        std::unique_ptr<GameState> game;
        {
            const BusyCursor busy;
            game = std::make_unique<GameState>(std::move(cards));
        }
        startPlaying(std::move(game));
        m_file.save(m_game->record());
        say(QStringLiteral("Yeni oyun başladı."));
    });
}

void CallerWindow::startPlaying(std::unique_ptr<GameState> game)
{
    m_game = std::move(game);
    m_setAside.reset();
    m_claimCard.reset();
    m_cardsEdit->setText(m_game->cards().text());
    showGame();
}

void CallerWindow::drawNumber()
{
    run([this] {
        GameState &game = playing();
        const int number = drawUncalled(game.called());
        game.call(number);
        afterCall(QString());
    });
}

void CallerWindow::callTypedNumber()
{
    run([this] {
        GameState &game = playing();
        game.call(calledNumberFromText(m_numberEdit->text()));
        m_numberEdit->clear();
        afterCall(QString());
    });
}

void CallerWindow::undoCall()
{
    run([this] {
        GameState &game = playing();
        const int number = game.calls().empty() ? 0 : game.calls().back();
        game.undo();
        afterCall(QStringLiteral("%1 geri alındı.").arg(number));
    });
}

void CallerWindow::afterCall(const QString &message)
{
    // The window shows the call before saving it: a failed save must not
    // hide a number that was drawn.
    showGame();
    say(message);
    m_file.save(m_game->record());
}

void CallerWindow::checkClaim()
{
    run([this] {
        const CardNumber number = cardNumberFromText(m_claimEdit->text());
        playing().card(number); // a card not in play is refused here
        m_claimCard = number;
        showClaim();
    });
}

void CallerWindow::showGame()
{
    const GameState *game = m_game.get();
    const std::vector<int> noCalls;
    const std::vector<int> &calls = game ? game->calls() : noCalls;
    const int last = calls.empty() ? 0 : calls.back();
    m_board->setCalls(game ? game->called() : CalledNumbers(), last);
    m_lastNumber->setText(last ? QString::number(last) : QString());
    m_callCount->setText(calls.empty() ? QStringLiteral("Henüz sayı çekilmedi")
                                       : QStringLiteral("%1 sayı çekildi, %2 kaldı")
                                             .arg(calls.size())
                                             .arg(std::size_t(kHighestNumber) - calls.size()));
    QStringList history;
    for (int number : calls)
        history << QString::number(number);
    m_history->setText(QStringLiteral("Çekilenler: ") + history.join(QStringLiteral(", ")));
    m_gameSummary->setText(game
            ? QStringLiteral("Oyunda %1 kart: %2").arg(grouped(game->cards().count()), game->cards().text())
            : QStringLiteral("Oyun başlamadı."));

    for (Stage stage : kStages)
        showWinners(stage);
    showClaim();
}

void CallerWindow::showWinners(Stage stage)
{
    const std::size_t i = std::size_t(stage) - 1;
    m_stageModels[i]->follow(m_game.get());
    const std::vector<Winner> noWinners;
    const std::vector<Winner> &winners = m_game ? m_game->winners(stage) : noWinners;
    m_stageTitles[i]->setText(QStringLiteral("%1: %2 kart")
                                  .arg(QString::fromUtf8(textOf(stage).title), grouped(std::int64_t(winners.size()))));
    if (winners.empty()) {
        m_firstWinners[i]->hide();
        return;
    }
    // All that reached the stage with its first winning call share it; a
    // long list of them is cut short.
    constexpr int kNamed = 4;
    const int firstCall = winners.front().call;
    const auto firstEnd
        = std::find_if(winners.begin(), winners.end(), [firstCall](const Winner &w) { return w.call != firstCall; });
    QStringList cards;
    for (auto w = winners.begin(); w != firstEnd && cards.size() < kNamed; ++w)
        cards << QString::number(w->card);
    QString text = QStringLiteral("İlk: Kart %1").arg(cards.join(QStringLiteral(", ")));
    if (firstEnd - winners.begin() > kNamed)
        text += QStringLiteral(" ve %1 kart daha").arg(firstEnd - winners.begin() - kNamed);
    m_firstWinners[i]->setText(text + QStringLiteral(" · %1.\u00a0sayıda").arg(firstCall));
    m_firstWinners[i]->show();
    // The newest winners in sight.
    const auto newest = std::lower_bound(
        winners.begin(), winners.end(), winners.back().call, [](const Winner &w, int call) { return w.call < call; });
    m_stageLists[i]->scrollTo(m_stageModels[i]->index(int(newest - winners.begin())), QAbstractItemView::PositionAtTop);
}

void CallerWindow::showClaim()
{
    if (!m_game || !m_claimCard) {
        m_claimPicture->setImage(QImage());
        m_claimResult->setText(QString());
        return;
    }
    const CardNumber number = *m_claimCard;
    m_claimPicture->setImage(cardPicture(m_game->card(number), m_game->called(), kClaimPictureWidth));
    QStringList reached;
    const std::array<int, kStages.size()> calls = m_game->stageCalls(number);
    for (Stage stage : kStages)
        if (const int call = calls[std::size_t(stage) - 1])
            reached << QStringLiteral("%1 %2. sayıda").arg(stageName(stage)).arg(call);
    m_claimResult->setText(reached.isEmpty()
            ? QStringLiteral("Kart %1: tamamlanan sıra yok.").arg(number)
            : QStringLiteral("Kart %1: %2.").arg(number).arg(reached.join(QStringLiteral(", "))));
}

void CallerWindow::say(const QString &message, bool problem)
{
    m_message->setText(message);
    QPalette palette = this->palette();
    if (problem)
        palette.setColor(QPalette::WindowText, kProblemRed);
    m_message->setPalette(palette);
}

void CallerWindow::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void CallerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scaleFonts();
}

void CallerWindow::scaleFonts()
{
    // One size for the window's text, from its size: readable at 1024 x 768
    // and from the back of a hall on a projector.
    const int base = std::clamp(std::min(height() / 40, width() / 64), 11, 40);
    QFont font = this->font();
    font.setPixelSize(base);
    setFont(font);
    for (const FontSize &size : m_fontSizes) {
        QFont scaled = font;
        scaled.setPixelSize(int(base * size.factor));
        scaled.setBold(size.bold);
        size.widget->setFont(scaled);
    }
    for (QTableView *list : m_stageLists)
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() * 5 / 4);
}

} // namespace zarneko
