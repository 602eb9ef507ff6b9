// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#include "caller/caller_window.h"

#include "base/command_edge.h"
#include "caller/announcement_banner.h"
#include "caller/announcement_text.h"
#include "caller/audience_window.h"
#include "caller/auto_caller.h"
#include "caller/call_history.h"
#include "caller/caller_colours.h"
#include "caller/card_picture.h"
#include "caller/fitted_text.h"
#include "caller/number_board.h"
#include "caller/players_page_switch.h"
#include "caller/scaled_image.h"
#include "caller/spoken_number.h"
#include "caller/winner_list_model.h"
#include "caller/winner_row_delegate.h"
#include "game/input_error.h"
#include "game/secure_draw.h"
#include "game/typed_numbers.h"
#include "register/print_register.h"
#include "sheet_ui/busy_cursor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableView>

#include <algorithm>

namespace zarneko {

namespace {

// How each stage is named in the object names of its list, title and first
// winners.
struct StageText
{
    const char *objectName;
};

// The array is indexed by stage value minus one, so its order must follow kStages.
constexpr std::array<StageText, kStages.size()> kStageTexts {{
    {"firstRow"},
    {"twoRows"},
    {"fullCard"},
}};

const StageText &textOf(Stage stage)
{
    // Precondition: stage lies from 1 to kStages.size(), so that stage 1 maps to entry 0.
    return kStageTexts[std::size_t(stage) - 1];
}

// A labelled field and the button that acts on it, in one row. The label's
// underlined letter (Alt and the letter) puts the cursor in the field; Enter
// in the field does what the button does. Object names: <field>Label,
// <field>Edit, then the button's.
struct EntryRow
{
    // The label's text; the letter after & is its Alt key.
    const char *label;
    // The prefix of the label's and the field's object names.
    const char *field;
    const char *placeholder;
    const char *button;
    const char *buttonName;
};

// Every label and button of the window has an Alt key of its own: K, Y, T,
// L, S, G, O, R here; B, D, N, U, Z, H, A, M, C, E below.
constexpr EntryRow kCardsRow {"Oyundaki &kartlar:", "cards", "örneğin 1-400, 801-1200", "&Yeni oyun", "newGameButton"};
// The & before "l" makes L the Alt key of the mark button.
constexpr EntryRow kNumberRow {"&Torbadan çekilen:", "number", "1-90", "İşaret&le", "markButton"};
constexpr EntryRow kClaimRow {"Kart k&ontrolü:", "claim", "kart no", "Kartı göste&r", "claimButton"};

// The claim picture is composed at this width and scaled to its place.
constexpr int kClaimPictureWidth = 1000;
// Ranges named in the summary of the cards in play at most; the whole list
// is in its tooltip, ten ranges a line, up to this many lines.
constexpr int kSummaryRanges = 8;
// The tooltip holds at most 500 lines of 10 ranges, that is 5000 ranges, and counts the rest.
constexpr int kTooltipRangesPerLine = 10;
constexpr int kTooltipLines = 500;
// Prints chosen from the register named in the note at most.
constexpr int kNamedPrints = 3;

// Turkish digit grouping, so 12345 reads "12.345".
QString grouped(std::int64_t count)
{
    return QLocale(QLocale::Turkish).toString(count);
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not an auto-default button: Enter gets its meaning only from the connections made for each
    // field.
    b->setAutoDefault(false);
    return b;
}

QLabel *label(const QString &text, const char *name, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A label whose text changes during a game: its width comes from the layout,
// never from its text, so a longer text cannot push anything aside.
QLabel *changingLabel(const char *name, QWidget *parent, bool wrap)
{
    QLabel *l = label(QString(), name, parent);
    // Ignored across, so the width comes from the layout. Fixed down, with scaleFonts fixing the
    // height of those labels listed in m_fontSizes.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setWordWrap(wrap);
    return l;
}

// Builds the label, field and button in one row and hands the button back through act, leaving the
// caller to connect it. The object names are "<field>Label" and "<field>Edit".
QLineEdit *addEntryRow(QWidget *parent, QBoxLayout *rows, const EntryRow &row, QPushButton **act)
{
    auto *entry = new QHBoxLayout;
    QLabel *caption = label(QString::fromUtf8(row.label), (QByteArray(row.field) + "Label").constData(), parent);
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(row.field) + QStringLiteral("Edit"));
    edit->setPlaceholderText(QString::fromUtf8(row.placeholder));
    // The buddy makes Alt and the label's letter put the cursor in the field.
    caption->setBuddy(edit);
    *act = button(QString::fromUtf8(row.button), row.buttonName, parent);
    entry->addWidget(caption);
    // Stretch 1 makes the field the only part of the row that grows with the width.
    entry->addWidget(edit, 1);
    entry->addWidget(*act);
    rows->addLayout(entry);
    return edit;
}

// Connects both Enter in the field and the button's click to the same window command.
QLineEdit *addEntryRow(
    QWidget *parent, QBoxLayout *rows, const EntryRow &row, CallerWindow *window, void (CallerWindow::*command)())
{
    QPushButton *act = nullptr;
    QLineEdit *edit = addEntryRow(parent, rows, row, &act);
    QObject::connect(edit, &QLineEdit::returnPressed, window, command);
    QObject::connect(act, &QPushButton::clicked, window, command);
    return edit;
}

// A range of the cards in play as the summary names it: a run made again
// from the register is marked, with its print's name where there is room.
QString rangeLabel(const CardsInPlay &cards, const CardRange &range, bool named)
{
    // A fixed-series range is written as it is; other ranges come from a printed run made again
    // from the register.
    if (range.fixedSeries())
        return CardsInPlay::rangeText(range);
    // The short form for the summary only marks the range with "(Rand)", leaving the print's name
    // out.
    if (!named)
        return CardsInPlay::rangeText(range) + QStringLiteral(" (Rand)");
    // range.run indexes cards.runs(); the name of that run follows the range.
    return CardsInPlay::rangeText(range) + QStringLiteral(" (%1)").arg(cards.runs()[std::size_t(range.run)].name);
}

// The cards in play in a sentence: the typed ranges and the printed runs.
QString cardsText(const CardsInPlay &cards)
{
    QStringList parts;
    // The typed text comes first, whole. The loop below adds only ranges that are not fixed
    // series. For example, typed "1-400" and one printed run give "1-400, <range> (<name>)".
    if (!cards.text().isEmpty())
        parts << cards.text();
    for (const CardRange &range : cards.ranges())
        if (!range.fixedSeries())
            parts << rangeLabel(cards, range, true);
    return parts.join(QStringLiteral(", "));
}

// The cards in play in short: the count and the first ranges, as many of
// them as `fits` takes, the rest counted.
QString cardsSummary(const CardsInPlay &cards, const std::function<bool(const QString &)> &fits)
{
    const std::vector<CardRange> &ranges = cards.ranges();
    const QString count = QStringLiteral("Oyunda %1 kart: ").arg(grouped(cards.count()));
    QString text;
    // Tries the most ranges first, at most 8, and drops one at a time until fits accepts. If none
    // fits, the text with one range is kept anyway. With no ranges the loop never runs and the
    // summary is empty. For example, 12 ranges first try 8 with 4 counted, then 7 with 5 counted.
    for (int shown = int(std::min<std::size_t>(ranges.size(), kSummaryRanges)); shown >= 1; --shown) {
        QStringList parts;
        for (int i = 0; i < shown; ++i)
            parts << rangeLabel(cards, ranges[std::size_t(i)], false);
        text = count + parts.join(QStringLiteral(", "));
        // The count of ranges left out is added only when some are left out.
        if (std::size_t(shown) < ranges.size())
            text += QStringLiteral(", … ve %1 aralık daha").arg(grouped(std::int64_t(ranges.size()) - shown));
        if (fits(text))
            break;
    }
    return text;
}

// The whole list of the cards in play for the summary's tooltip.
QString cardsTooltip(const CardsInPlay &cards)
{
    const std::vector<CardRange> &ranges = cards.ranges();
    QStringList lines;
    QStringList line;
    std::size_t i = 0;
    // The loop stops once 500 lines are full; i then marks the first range not listed.
    for (; i < ranges.size() && lines.size() < kTooltipLines; ++i) {
        line << rangeLabel(cards, ranges[i], true);
        // A line is closed at 10 ranges; a shorter last line is added after the loop.
        if (line.size() == kTooltipRangesPerLine) {
            lines << line.join(QStringLiteral(", "));
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line.join(QStringLiteral(", "));
    // This happens only when the line limit was reached. For example, 5003 ranges list 5000 and
    // count 3 more.
    if (i < ranges.size())
        lines << QStringLiteral("… ve %1 aralık daha").arg(grouped(std::int64_t(ranges.size() - i)));
    return lines.join(u'\n');
}

} // namespace

// Member initialisers run in declaration order, and m_settings is loaded from m_settingsFile, so
// m_settingsFile must be declared before it.
CallerWindow::CallerWindow(GameFile file, CallerDialogs dialogs, CallerRoom room, QWidget *parent)
    : QWidget(parent)
    , m_file(std::move(file))
    , m_dialogs(std::move(dialogs))
    , m_settingsFile(std::move(room.settings))
    , m_settings(m_settingsFile.load())
    , m_voice(std::move(room.voice))
{
    setObjectName(QStringLiteral("CallerWindow"));
    setWindowTitle(QStringLiteral("Zarneko Çekiliş"));
    m_auto = new AutoCaller(this);
    // The pace from the settings file, already within 3 to 60 after load; setPace clamps it again.
    m_auto->setPace(m_settings.pace);
    buildControls();
    showChosenPrinted();
    // The audience window is made after the controls, since setCornerWidget takes a widget from
    // m_playersPage and showGame reaches into both.
    m_audience = std::make_unique<AudienceWindow>(this);
    connect(m_audience.get(), &AudienceWindow::closed, this, [this] {
        // Only the button's look follows the closed audience window. Its signals are blocked so
        // that nothing reacts as if the organiser had pressed it.
        const QSignalBlocker quiet(m_audienceButton);
        m_audienceButton->setChecked(false);
    });
    m_audience->setCornerWidget(m_playersPage->audienceCorner());
    connect(m_playersPage, &PlayersPageSwitch::problem, this, [this](const QString &why) { say(why, true); });
    connect(m_voice.get(), &Voice::failed, this, &CallerWindow::speechFailed);
    connect(m_auto, &AutoCaller::due, this, &CallerWindow::drawNumber);
    // The button mirrors the automatic caller, including the pauses the window makes by itself
    // after an announcement.
    connect(m_auto, &AutoCaller::runningChanged, this, [this](bool running) {
        const QSignalBlocker quiet(m_autoButton);
        m_autoButton->setChecked(running);
    });

    auto *fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &CallerWindow::toggleFullScreen);
    // Escape only leaves full screen; in a normal window it does nothing.
    auto *leaveFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(leaveFullScreen, &QShortcut::activated, this, [this] {
        if (isFullScreen())
            toggleFullScreen();
    });
    // The undo key takes back the last call from anywhere in the window. eventFilter keeps the
    // number field from using it for its own typing.
    auto *undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &CallerWindow::undoCall);
    resize(1024, 768);
    // Shows the empty state with no game yet, then sets fonts for the starting size of 1024 by
    // 768.
    showGame();
    scaleFonts();
    // The cursor starts in the cards field, because typing the cards in play comes before any
    // call.
    m_cardsEdit->setFocus(Qt::OtherFocusReason);
}

CallerWindow::~CallerWindow() = default;

void CallerWindow::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->addWidget(buildTopStrip());
    root->addWidget(buildRoomStrip());
    // Stretch 12 for the board area, against 7 for the winners and the claim check below.
    root->addWidget(buildCaller(), 12);
    root->addWidget(buildBanner());
    // 3 rows of 30 cells give the 90 places the history needs.
    m_displays.history = new CallHistory(3, 30, this);
    m_displays.history->setObjectName(QStringLiteral("history"));
    m_displays.history->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    root->addWidget(m_displays.history);
    // Each FontSize entry gives the widget, its factor of the base size, bold, and the number of
    // lines its height is fixed to. Here that is 0.9, bold and three lines.
    m_fontSizes.push_back({m_displays.history, 0.9, true, 3});
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(buildWinners(), 3);
    bottom->addWidget(buildClaimCheck(), 2);
    root->addLayout(bottom, 7);
    auto *foot = new QHBoxLayout;
    // The message and status labels wrap, and scaleFonts fixes each to two lines' height.
    m_message = changingLabel("message", this, true);
    foot->addWidget(m_message, 3);
    m_status = changingLabel("status", this, true);
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    foot->addWidget(m_status, 2);
    root->addLayout(foot);
    m_fontSizes.push_back({m_message, 1.0, true, 2});
    m_fontSizes.push_back({m_status, 0.8, false, 2});
}

QWidget *CallerWindow::buildTopStrip()
{
    auto *strip = new QWidget(this);
    auto *rows = new QVBoxLayout(strip);
    rows->setContentsMargins(0, 0, 0, 0);
    m_cardsEdit = addEntryRow(strip, rows, kCardsRow, this, &CallerWindow::newGame);
    // The printed cards beside the typed ones, before "Yeni oyun".
    QPushButton *printed = button(QStringLiteral("&Basılan kartlar"), "printedButton", strip);
    printed->setToolTip(QStringLiteral("Basılan kartların kaydından baskı seçin: hepsi ya da listeden birkaçı. "
                                       "\"Rand\" ile basılan kartlar kayıttaki bilgilerle yeniden yapılır."));
    // Reaches the row addEntryRow just added, the last layout in rows, and puts the printed-cards
    // button at index 2: after the label and field, before the new-game button.
    static_cast<QBoxLayout *>(rows->itemAt(rows->count() - 1)->layout())->insertWidget(2, printed);
    connect(printed, &QPushButton::clicked, this, &CallerWindow::choosePrinted);
    auto *notes = new QHBoxLayout;
    m_printedNote = changingLabel("seriesNote", strip, false);
    notes->addWidget(m_printedNote, 2);
    // The switch reads the game through a function, so it always sees the current m_game, even
    // after a new game replaces it.
    m_playersPage = new PlayersPageSwitch([this] { return m_game.get(); }, strip);
    notes->addWidget(m_playersPage);
    m_gameSummary = changingLabel("gameSummary", strip, false);
    m_gameSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    notes->addWidget(m_gameSummary, 3);
    rows->addLayout(notes);
    // One line each: these notes are shortened to fit their width rather than wrapped.
    m_fontSizes.push_back({m_printedNote, 0.8, false, 1});
    m_fontSizes.push_back({m_gameSummary, 0.8, false, 1});
    return strip;
}

QWidget *CallerWindow::buildRoomStrip()
{
    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("roomControls"));
    // Kept as a member so that addRoomControl can append more controls to this row later.
    m_roomControls = new QHBoxLayout(strip);
    m_roomControls->setContentsMargins(0, 0, 0, 0);
    m_speechBox = new QCheckBox(QStringLiteral("Sesli ok&uma"), strip);
    m_speechBox->setObjectName(QStringLiteral("speechBox"));
    m_speechBox->setToolTip(QStringLiteral("Her çekilen sayı Türkçe okunur (espeak-ng)."));
    // The boxes, slider and pace field start from the loaded settings. Their signals are connected
    // only below, so setting them here does not save the settings again.
    m_speechBox->setChecked(m_settings.speech);
    m_chimeBox = new QCheckBox(QStringLiteral("&Zil"), strip);
    m_chimeBox->setObjectName(QStringLiteral("chimeBox"));
    m_chimeBox->setToolTip(QStringLiteral("Sayıdan önce kısa bir zil sesi."));
    m_chimeBox->setChecked(m_settings.chime);
    QLabel *rateLabel = label(QStringLiteral("&Hız:"), "rateLabel", strip);
    m_rateSlider = new QSlider(Qt::Horizontal, strip);
    m_rateSlider->setObjectName(QStringLiteral("rateSlider"));
    // The slider uses the same bounds as RoomSettings, 80 to 260 words a minute.
    m_rateSlider->setRange(RoomSettings::kSlowestSpeech, RoomSettings::kFastestSpeech);
    m_rateSlider->setSingleStep(10);
    m_rateSlider->setPageStep(20);
    m_rateSlider->setValue(m_settings.speechRate);
    m_rateSlider->setToolTip(QStringLiteral("Okuma hızı, dakikada sözcük"));
    rateLabel->setBuddy(m_rateSlider);
    QLabel *paceLabel = label(QStringLiteral("&Aralık (sn):"), "paceLabel", strip);
    m_paceEdit = new QLineEdit(QString::number(m_settings.pace), strip);
    m_paceEdit->setObjectName(QStringLiteral("paceEdit"));
    m_paceEdit->setToolTip(QStringLiteral("Otomatik çekilişte iki sayı arasındaki süre: %1 ile %2 saniye")
                               .arg(AutoCaller::kFastest)
                               .arg(AutoCaller::kSlowest));
    paceLabel->setBuddy(m_paceEdit);
    m_autoButton = button(QStringLiteral("Oto&matik çekiliş"), "autoButton", strip);
    m_autoButton->setCheckable(true);
    m_autoButton->setToolTip(QStringLiteral("Sayıları aralıkta yazılan sürede bir kendiliğinden çeker; bir çinko, "
                                            "ikinci çinko ya da tombala çıkınca ve oyunun sonunda durur."));
    m_audienceButton = button(QStringLiteral("Seyir&ci ekranı"), "audienceButton", strip);
    m_audienceButton->setCheckable(true);
    m_audienceButton->setToolTip(
        QStringLiteral("Oyuncular için tahta, son sayı ve duyurular: ikinci ekranda (projektör, "
                       "televizyon) tam ekran, tek ekranda ayrı bir pencere."));
    QPushButton *fullScreen = button(QStringLiteral("Tam &ekran"), "fullScreenButton", strip);
    fullScreen->setToolTip(QStringLiteral("Tam ekran: F11 (Esc ile çıkılır)"));

    m_roomControls->addWidget(m_speechBox);
    m_roomControls->addWidget(m_chimeBox);
    m_roomControls->addWidget(rateLabel);
    m_roomControls->addWidget(m_rateSlider, 1);
    m_roomControls->addSpacing(12);
    m_roomControls->addWidget(paceLabel);
    m_roomControls->addWidget(m_paceEdit);
    m_roomControls->addWidget(m_autoButton);
    m_roomControls->addSpacing(12);
    m_roomControls->addWidget(m_audienceButton);
    m_roomControls->addWidget(fullScreen);

    connect(m_speechBox, &QCheckBox::toggled, this, &CallerWindow::settingsChanged);
    connect(m_chimeBox, &QCheckBox::toggled, this, &CallerWindow::settingsChanged);
    connect(m_rateSlider, &QSlider::valueChanged, this, &CallerWindow::settingsChanged);
    // editingFinished checks the pace when Enter is pressed or the field loses focus, not at each
    // keystroke.
    connect(m_paceEdit, &QLineEdit::editingFinished, this, &CallerWindow::paceTyped);
    // clicked rather than toggled, so the setChecked calls made for runningChanged do not start or
    // stop anything.
    connect(m_autoButton, &QPushButton::clicked, this, &CallerWindow::runAutomatically);
    connect(m_audienceButton, &QPushButton::clicked, this, &CallerWindow::showAudience);
    connect(fullScreen, &QPushButton::clicked, this, &CallerWindow::toggleFullScreen);
    return strip;
}

QWidget *CallerWindow::buildCaller()
{
    auto *area = new QWidget(this);
    auto *columns = new QHBoxLayout(area);
    columns->setContentsMargins(0, 0, 0, 0);
    m_displays.board = new NumberBoard(area);
    m_displays.board->setObjectName(QStringLiteral("board"));
    // The board takes 3 parts of the width and the side column 2.
    columns->addWidget(m_displays.board, 3);

    auto *side = new QVBoxLayout;
    QLabel *lastTitle = label(QStringLiteral("Son sayı"), "lastNumberTitle", area);
    lastTitle->setAlignment(Qt::AlignCenter);
    side->addWidget(lastTitle);
    m_displays.lastNumber = new FittedText(area);
    m_displays.lastNumber->setObjectName(QStringLiteral("lastNumber"));
    side->addWidget(m_displays.lastNumber, 1);
    m_displays.callCount = changingLabel("callCount", area, false);
    m_displays.callCount->setAlignment(Qt::AlignCenter);
    side->addWidget(m_displays.callCount);
    // No command is connected to Enter here, because the lambda below draws when the field is
    // empty and marks otherwise.
    m_numberEdit = addEntryRow(area, side, kNumberRow, &m_markButton);
    // Enter or Space in the empty field draws: the organiser's hands stay on
    // the keyboard between numbers from the bag and drawn ones.
    m_numberEdit->installEventFilter(this);
    // The window also filters the field's events, so that Space in an empty field draws through
    // eventFilter.
    connect(m_numberEdit, &QLineEdit::returnPressed, this, [this] {
        if (m_numberEdit->text().trimmed().isEmpty())
            drawNumber();
        else
            callTypedNumber();
    });
    connect(m_markButton, &QPushButton::clicked, this, &CallerWindow::callTypedNumber);
    auto *commands = new QHBoxLayout;
    m_drawButton = button(QStringLiteral("&Sayı çek"), "drawButton", area);
    m_drawButton->setToolTip(QStringLiteral("Sayı çek: Boşluk ya da Enter (sayı alanı boşken)"));
    QPushButton *undo = button(QStringLiteral("&Geri al"), "undoButton", area);
    undo->setToolTip(QStringLiteral("Son çekilen sayıyı geri al: Ctrl+Z"));
    commands->addWidget(m_drawButton, 2);
    commands->addWidget(undo, 1);
    side->addLayout(commands);
    columns->addLayout(side, 2);
    m_fontSizes.push_back({lastTitle, 1.2, true});
    m_fontSizes.push_back({m_displays.callCount, 1.2, true, 1});
    m_fontSizes.push_back({m_drawButton, 1.5, true});
    m_fontSizes.push_back({undo, 1.2, true});

    connect(m_drawButton, &QPushButton::clicked, this, &CallerWindow::drawNumber);
    connect(undo, &QPushButton::clicked, this, &CallerWindow::undoCall);
    return area;
}

QWidget *CallerWindow::buildBanner()
{
    auto *area = new QWidget(this);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    m_displays.banner = new AnnouncementBanner(area);
    m_displays.banner->setObjectName(QStringLiteral("banner"));
    row->addWidget(m_displays.banner, 1);
    // The organiser's choice after a full card: in the window rather than in
    // a box, so that the room is not kept waiting by a question.
    m_playOnButton = button(QStringLiteral("&Devam"), "playOnButton", area);
    m_playOnButton->setToolTip(QStringLiteral("Oyun bir sonraki tombalaya kadar sürer."));
    m_restartButton = button(QStringLiteral("Ye&ni oyun"), "restartButton", area);
    m_restartButton->setToolTip(QStringLiteral("Aynı kartlarla yeni bir oyun başlar."));
    // Both choices keep their space while hidden, so the banner does not shift when they appear
    // after a full card. Expanding down, they fill the banner's height.
    for (QPushButton *choice : {m_playOnButton, m_restartButton}) {
        QSizePolicy policy = choice->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        policy.setVerticalPolicy(QSizePolicy::Expanding);
        choice->setSizePolicy(policy);
        row->addWidget(choice);
        m_fontSizes.push_back({choice, 1.3, true});
    }
    // The whole banner strip is fixed at three lines' height.
    m_fontSizes.push_back({area, 1.0, true, 3});
    connect(m_playOnButton, &QPushButton::clicked, this, &CallerWindow::playOn);
    connect(m_restartButton, &QPushButton::clicked, this, &CallerWindow::newGame);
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
        // The empty object name is replaced on the next line with the stage's prefix.
        m_stageTitles[i] = changingLabel("", area, false);
        m_stageTitles[i]->setObjectName(name + QStringLiteral("Title"));
        column->addWidget(m_stageTitles[i]);
        // The first winners stay in sight above the list, which follows the
        // newest; their place is kept before there are any.
        m_firstWinners[i] = changingLabel("", area, true);
        // The label keeps its place, wrapping over two lines, even while empty.
        m_firstWinners[i]->setObjectName(name + QStringLiteral("First"));
        m_firstWinners[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The gold fill shows only once showWinners turns on autoFillBackground, that is, when the
        // stage has winners.
        QPalette gold = m_firstWinners[i]->palette();
        gold.setColor(QPalette::Window, kGold);
        gold.setColor(QPalette::WindowText, Qt::black);
        m_firstWinners[i]->setPalette(gold);
        column->addWidget(m_firstWinners[i]);
        // The models are owned by the window; each list only shows its model.
        m_stageModels[i] = new WinnerListModel(stage, this);
        // A table of one column rather than a list view: with rows of one
        // fixed height, adding winners costs the same for ten as for a
        // million, where a list view lays out every row again.
        QTableView *list = new QTableView(area);
        // The list sits below the first winners and takes the rest of the column through stretch
        // 1.
        m_stageLists[i] = list;
        list->setObjectName(name + QStringLiteral("List"));
        list->setModel(m_stageModels[i]);
        list->setItemDelegate(new WinnerRowDelegate(list));
        list->horizontalHeader()->hide();
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        list->verticalHeader()->hide();
        // A fixed row height, set in scaleFonts, lets the view place rows without measuring each
        // one.
        list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setShowGrid(false);
        list->setWordWrap(false);
        // The lists are read-only, with no editing, selection or focus, so keys go on to the
        // window.
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setFocusPolicy(Qt::NoFocus);
        // Its share of the column, whatever its rows and scroll bar ask for.
        list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        column->addWidget(list, 1);
        columns->addLayout(column, 1);
        m_fontSizes.push_back({m_stageTitles[i], 1.1, true, 1});
        m_fontSizes.push_back({m_firstWinners[i], 0.9, true, 2});
        m_fontSizes.push_back({list, 0.9, false});
    }
    return area;
}

QWidget *CallerWindow::buildClaimCheck()
{
    auto *area = new QWidget(this);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    // Enter in the field or the button checks the typed card number.
    m_claimEdit = addEntryRow(area, rows, kClaimRow, this, &CallerWindow::checkClaim);
    m_claimPicture = new ScaledImage(area);
    m_claimPicture->setObjectName(QStringLiteral("claimPicture"));
    rows->addWidget(m_claimPicture, 1);
    m_claimResult = changingLabel("claimResult", area, true);
    rows->addWidget(m_claimResult);
    m_fontSizes.push_back({m_claimResult, 1.0, false, 2});
    return area;
}

void CallerWindow::addRoomControl(QWidget *control)
{
    // The control is appended at the end of the room row, after the full-screen button.
    m_roomControls->addWidget(control);
}

template <typename Command> void CallerWindow::run(Command &&command)
{
    // Each command clears the previous message first, so whatever is shown afterwards belongs to
    // this command.
    say(QString());
    // Input the window can answer itself is said in the window; any other
    // failure goes to the error box like every command's.
    runCommand([&] {
        // InputError is caught here, so runCommand only ever sees other failures.
        try {
            command();
        } catch (const InputError &failure) {
            say(failure.message(), true);
        }
    });
}

GameState &CallerWindow::playing()
{
    // Every command that needs a game goes through here. Without one, it fails with an InputError
    // that run shows in the message line.
    if (!m_game)
        throw InputError("Önce oyundaki kartları yazıp \"Yeni oyun\" ile oyunu başlatın.");
    return *m_game;
}

void CallerWindow::offerSavedGame()
{
    // With more than one screen the audience window opens at once; with one, it waits for the
    // button.
    if (QGuiApplication::screens().size() > 1)
        showAudience(true);
    // Said last, so that it stays in sight.
    const auto speechCheck = qScopeGuard([this] {
        if (m_settings.speech && !m_voice->unavailable().isEmpty())
            speechFailed(m_voice->unavailable());
    });
    run([this] {
        GameFile::Found found = m_file.open();
        // A saved game that cannot be read is told in a box and stays in the message line, and no
        // game starts.
        if (!found.problem.isEmpty()) {
            m_dialogs.tell(this, found.problem);
            say(found.problem, true);
            return;
        }
        // With no saved game there is nothing to offer.
        if (!found.game)
            return;
        const GameRecord &saved = *found.game;
        const QString question
            = QStringLiteral("Kaydedilmiş bir oyun var: %1 kart oyunda (%2), %3 sayı çekilmiş.\n\nBu oyuna kaldığı "
                             "yerden devam edilsin mi?")
                  .arg(grouped(saved.cards.count()), cardsText(saved.cards))
                  .arg(saved.calls.size());
        // Going on is what is usually wanted; declining discards nothing yet.
        if (!m_dialogs.ask(this, question, true)) {
            // A declined game is kept aside rather than deleted; newGame asks again before a new
            // game replaces it.
            m_setAside = saved;
            say(QStringLiteral("Kaydedilmiş oyun bekliyor; yeni bir oyun başlatılınca silinecek."));
            return;
        }
        std::unique_ptr<GameState> game;
        {
            // The busy cursor shows only while the game is restored, since its scope ends before
            // startPlaying. A restored game is not saved again here.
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
        // The cards are read before any question, so a bad entry is refused without asking the
        // organiser anything.
        CardsInPlay cards = CardsInPlay::of(m_cardsEdit->text(), m_chosenPrinted);
        // A game that ended at a full card has nothing more to lose.
        if (m_game && !m_game->calls().empty() && !m_game->awaitsChoice()) {
            // Asked only when calls would be lost, in a game that is not waiting for a choice
            // after a full card. The default answer is no, so Enter keeps the game.
            const QString question = QStringLiteral("Şimdiki oyunda %1 sayı çekildi. Yeni oyun başlarsa bu oyun "
                                                    "silinecek.\n\nYeni oyun başlasın mı?")
                                         .arg(m_game->calls().size());
            if (!m_dialogs.ask(this, question, false))
                return;
        } else if (!m_game && m_setAside) {
            // With no game but one set aside, starting would replace the saved game, so this too
            // is asked.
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
        // Automatic calling stops for the new game and must be started again.
        m_auto->pause();
        startPlaying(std::move(game));
        // Saved at once, so the file holds the new game with no calls yet.
        saveGame();
        say(QStringLiteral("Yeni oyun başladı."));
    });
}

void CallerWindow::startPlaying(std::unique_ptr<GameState> game)
{
    m_game = std::move(game);
    // A game set aside is forgotten once another plays, and the claim card belonged to the old
    // game.
    m_setAside.reset();
    m_claimCard.reset();
    // The fields follow the game's own cards, so a restored game shows the text and printed runs
    // it was played with.
    m_cardsEdit->setText(m_game->cards().text());
    m_chosenPrinted = m_game->cards().runs();
    showChosenPrinted();
    showGame();
    // The cursor goes to the number field, ready for the first call.
    m_numberEdit->setFocus(Qt::OtherFocusReason);
}

void CallerWindow::choosePrinted()
{
    run([this] {
        std::vector<RegisterEntry> entries;
        try {
            // The busy cursor lasts only while the register is read.
            const BusyCursor busy;
            // Only read: the caller prints nothing, and leaves a damaged
            // register for the card maker to set aside.
            entries = PrintRegister(PrintRegister::defaultPath(), PrintRegister::Access::ReadOnly).entries();
        } catch (const ProgramError &failure) {
            // Register failures become InputError, so they show in the message line rather than in
            // the error box.
            throw InputError(failure.message() + QStringLiteral(". Kart numaraları yazılarak oyun yine başlar."));
        }
        if (entries.empty())
            throw InputError(QStringLiteral("Basılan kartların kaydında henüz bir baskı yok (%1). Kart numaralarını "
                                            "yazın.")
                                 .arg(QDir::toNativeSeparators(PrintRegister::defaultPath())));
        // Collects the indices of register entries whose run is already chosen, so the dialog
        // opens with that choice.
        PrintedChoice chosen;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (std::find(m_chosenPrinted.begin(), m_chosenPrinted.end(), printedRunOf(entries[i]))
                != m_chosenPrinted.end())
                chosen.push_back(i);
        const std::optional<PrintedChoice> taken = m_dialogs.choosePrinted(this, entries, chosen);
        // Cancelling the dialog leaves the earlier choice as it was.
        if (!taken)
            return;
        m_chosenPrinted.clear();
        for (std::size_t i : *taken)
            m_chosenPrinted.push_back(printedRunOf(entries.at(i)));
        // The note is updated first. Then CardsInPlay::of is called with no typed text only for
        // the InputError it throws when the runs clash; its result is unused.
        showChosenPrinted();
        // Runs that cannot be in play together are said at once; the choice
        // stays, so that the list shows it when one of them is taken out.
        if (!m_chosenPrinted.empty())
            CardsInPlay::of(QString(), m_chosenPrinted);
        say(m_chosenPrinted.empty() ? QStringLiteral("Kayıttan baskı seçilmedi.")
                                    : QStringLiteral("Seçilen baskılar \"Yeni oyun\" ile oyuna girer."));
    });
}

void CallerWindow::showChosenPrinted()
{
    // One line whatever was chosen, so the board below keeps its place:
    // as many prints by name as fit, the rest counted; all in the tooltip.
    if (m_chosenPrinted.empty()) {
        m_printedNote->setText(QStringLiteral("Kartları yazın ya da kayıttan seçin."));
        m_printedNote->setToolTip(QStringLiteral("\"Rand\" ile basılan kartlar yalnızca \"Basılan kartlar\" ile "
                                                 "kayıttan seçilerek oyunda olabilir."));
        return;
    }
    // Adds up the cards of all runs. Each name reads first card, dash, last card, then the print's
    // name.
    std::int64_t cards = 0;
    QStringList names;
    for (const PrintedRun &run : m_chosenPrinted) {
        cards += run.origin.cardCount();
        names << QStringLiteral("%1–%2 %3").arg(run.origin.firstCard).arg(run.origin.lastCard()).arg(run.name);
    }
    const QString counted
        = QStringLiteral("Kayıttan %1 baskı, %2 kart").arg(m_chosenPrinted.size()).arg(grouped(cards));
    const QFontMetrics metrics(m_printedNote->font());
    // Measured with the label's current font and width, which is why resizeEvent calls this again.
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= m_printedNote->width(); };
    QString text = counted;
    // Tries 3 names, then 2, then 1, and shows only the count if none fits. For example, 5 runs
    // first try three names with "ve 2 baskı daha".
    for (qsizetype named = std::min<qsizetype>(names.size(), kNamedPrints); named > 0; --named) {
        QString candidate = counted + QStringLiteral(": ") + names.mid(0, named).join(QStringLiteral("; "));
        if (named < names.size())
            candidate += QStringLiteral(" ve %1 baskı daha").arg(grouped(names.size() - named));
        if (fits(candidate)) {
            text = candidate;
            break;
        }
    }
    m_printedNote->setText(text);
    // The tooltip lists every run's name, one per line, up to 500.
    m_printedNote->setToolTip(names.mid(0, kTooltipLines).join(u'\n'));
}

void CallerWindow::drawNumber()
{
    run([this] {
        GameState &game = playing();
        // The number is drawn from those this game has not yet called.
        const int number = drawUncalled(game.called());
        game.call(number);
        // afterCall reads the last call from the game, so the call must come first.
        afterCall();
    });
}

void CallerWindow::callTypedNumber()
{
    run([this] {
        GameState &game = playing();
        // If reading or calling fails, the InputError skips the clear, so the field keeps what was
        // typed for correcting.
        game.call(calledNumberFromText(m_numberEdit->text()));
        m_numberEdit->clear();
        afterCall();
    });
}

void CallerWindow::undoCall()
{
    run([this] {
        GameState &game = playing();
        // The number is read before undo for the message; it is 0 when nothing was called.
        const int number = game.calls().empty() ? 0 : game.calls().back();
        game.undo();
        // Automatic calling pauses, so no call comes while the organiser corrects a mistake.
        m_auto->pause();
        showGame();
        say(QStringLiteral("%1 geri alındı.").arg(number));
        saveGame();
    });
}

void CallerWindow::playOn()
{
    run([this] {
        // Ends the wait after a full card; showGame then hides the two choices and enables drawing
        // again.
        playing().playOn();
        showGame();
        say(QStringLiteral("Oyun sürüyor: sıradaki tombalaya kadar."));
        saveGame();
        m_numberEdit->setFocus(Qt::OtherFocusReason);
    });
}

void CallerWindow::afterCall()
{
    // The window shows the call first, then the voice is set going, and only
    // then is the game saved: neither a slow voice nor a failed save may
    // hold back or hide a number that was drawn.
    showGame();
    const GameState &game = *m_game;
    // The announcements of this call, used both for the spoken text and to decide whether
    // automatic calling stops.
    const std::vector<Announcement> announced = game.announcements();
    // Speech is skipped once a problem is known; turning speech off and on in settingsChanged
    // clears the problem.
    if (m_settings.speech && m_speechProblem.isEmpty())
        m_voice->speak(spokenCall(game.calls().back(), announced), m_settings.speechRate, m_settings.chime);
    // A call made by hand while automatic calling runs also goes through here.
    if (m_auto->running()) {
        // Automatic calling stops at any announcement or when all numbers are called.
        if (!announced.empty() || game.allCalled()) {
            m_auto->pause();
            // The message names only the first announcement.
            say(QStringLiteral("Otomatik çekiliş durdu: %1")
                    .arg(announced.empty() ? QStringLiteral("90 sayının hepsi çekildi.") : shoutOf(announced.front())));
        } else {
            // Otherwise the count restarts from this call, so a typed call also pushes the next
            // automatic one a whole pace back. For example, with a pace of 8 and a typed call at 5
            // seconds, the next draw comes at 13.
            m_auto->restartCount();
        }
    }
    saveGame();
}

void CallerWindow::saveGame()
{
    try {
        // Precondition: m_game is set, which every caller ensures by having started or used a game
        // first.
        m_file.save(m_game->record());
    } catch (const ProgramError &failure) {
        // Said once, in a box the organiser acknowledges; the status line
        // keeps it in sight while the game plays on unsaved.
        if (m_saveProblem.isEmpty())
            m_dialogs.tell(this, failure.message() + QStringLiteral(". Oyun kaydedilmeden sürüyor."));
        // Every failure updates the reason in the status line, but only the first one shows a box.
        m_saveProblem = failure.message();
        showStatus();
        return;
    }
    // A later save that succeeds clears the problem from the status line.
    if (!m_saveProblem.isEmpty()) {
        m_saveProblem.clear();
        showStatus();
    }
}

void CallerWindow::checkClaim()
{
    // A refused card number leaves no earlier card in sight under its message.
    m_claimCard.reset();
    // Clearing first means a refused number leaves the picture and result empty.
    showClaim();
    run([this] {
        const CardNumber number = cardNumberFromText(m_claimEdit->text());
        // m_claimCard is set only after card accepts the number.
        playing().card(number); // a card not in play is refused here
        m_claimCard = number;
        showClaim();
    });
}

void CallerWindow::showGame()
{
    const GameState *game = m_game.get();
    m_displays.show(game);
    // While the game waits after a full card, the two choices show and the draw and mark buttons
    // are disabled.
    const bool waits = game && game->awaitsChoice();
    m_playOnButton->setVisible(waits);
    m_restartButton->setVisible(waits);
    m_drawButton->setEnabled(!waits);
    m_markButton->setEnabled(!waits);
    showSummary();
    // Each stage's title, first winners and list are refreshed.
    for (Stage stage : kStages)
        showWinners(stage);
    showClaim();
    // The audience window gets the same game after the organiser's own displays.
    m_audience->showGame(game);
    m_playersPage->gameChanged();
}

void CallerWindow::showSummary()
{
    if (!m_game) {
        m_gameSummary->setText(QStringLiteral("Oyun başlamadı."));
        m_gameSummary->setToolTip(QString());
        return;
    }
    const QFontMetrics metrics(m_gameSummary->font());
    // The width at this moment; resizeEvent calls this again once the layout gives the label its
    // real width.
    const int room = m_gameSummary->width();
    m_gameSummary->setText(
        cardsSummary(m_game->cards(), [&](const QString &text) { return metrics.horizontalAdvance(text) <= room; }));
    m_gameSummary->setToolTip(cardsTooltip(m_game->cards()));
}

void CallerWindow::showWinners(Stage stage)
{
    const std::size_t i = std::size_t(stage) - 1;
    // The model is pointed at the current game every time, null included, so it follows a game
    // that replaced another.
    m_stageModels[i]->follow(m_game.get());
    const std::vector<Winner> noWinners;
    const std::vector<Winner> &winners = m_game ? m_game->winners(stage) : noWinners;
    m_stageTitles[i]->setText(winnersTitle(stage, winners.size()));
    // The gold background shows only with winners, so the empty place stays plain.
    m_firstWinners[i]->setAutoFillBackground(!winners.empty());
    if (winners.empty()) {
        m_firstWinners[i]->clear();
        return;
    }
    // All that reached the stage with its first winning call share it; a
    // long list of them is cut short.
    const int firstCall = winners.front().call;
    // Winners come in call order, and those before the first with a different call share the first
    // winning call. For example, with calls 34, 34, 40, the first two are named.
    const auto firstEnd
        = std::find_if(winners.begin(), winners.end(), [firstCall](const Winner &w) { return w.call != firstCall; });
    // The no-break space keeps the ordinal and its word on one line.
    m_firstWinners[i]->setText(
        QStringLiteral("İlk: %1 · %2.\u00a0sayıda").arg(namedCards({winners.begin(), firstEnd}, 4)).arg(firstCall));
    // The newest winners in sight, whole, at the foot of the list.
    m_stageLists[i]->scrollToBottom();
}

void CallerWindow::showClaim()
{
    if (!m_game || !m_claimCard) {
        m_claimPicture->setImage(QImage());
        m_claimResult->setText(QString());
        return;
    }
    const CardNumber number = *m_claimCard;
    // The picture is composed 1000 pixels wide and scaled to its place. Called numbers come from
    // the game, so each showGame after a call redraws it.
    m_claimPicture->setImage(cardPicture(m_game->card(number), m_game->called(), kClaimPictureWidth));
    // The result lists the stages this card has reached, or says it has reached none.
    const QString reached = stagesReachedText(m_game->stageCalls(number));
    m_claimResult->setText(reached.isEmpty() ? QStringLiteral("Kart %1: tamamlanan sıra yok.").arg(number)
                                             : QStringLiteral("Kart %1: %2.").arg(number).arg(reached));
}

void CallerWindow::showStatus()
{
    // Both problems can show at once, one per line; the label is empty when there is neither.
    QStringList problems;
    if (!m_saveProblem.isEmpty())
        problems << QStringLiteral("Oyun kaydedilmiyor: %1.").arg(m_saveProblem);
    if (!m_speechProblem.isEmpty())
        problems << QStringLiteral("Sesli okuma yok: %1.").arg(m_speechProblem);
    m_status->setText(problems.join(u'\n'));
    QPalette palette = this->palette();
    // Always red, since this label holds nothing but problems.
    palette.setColor(QPalette::WindowText, kProblemRed);
    m_status->setPalette(palette);
}

void CallerWindow::say(const QString &message, bool problem)
{
    m_message->setText(message);
    // The palette is taken from the window each time, so a problem's red does not stay on the next
    // plain message.
    QPalette palette = this->palette();
    if (problem)
        palette.setColor(QPalette::WindowText, kProblemRed);
    m_message->setPalette(palette);
}

void CallerWindow::speechFailed(const QString &why)
{
    // Only the first reason is kept and said; later failures are ignored until settingsChanged
    // clears it.
    if (!m_speechProblem.isEmpty())
        return;
    m_speechProblem = why;
    say(QStringLiteral("Sayılar sesli okunamıyor: %1. Oyun sessiz sürüyor.").arg(why), true);
    showStatus();
}

void CallerWindow::settingsChanged()
{
    const bool speechWasOn = m_settings.speech;
    m_settings.speech = m_speechBox->isChecked();
    m_settings.chime = m_chimeBox->isChecked();
    m_settings.speechRate = m_rateSlider->value();
    // Turned on again, the voice is tried afresh.
    if (m_settings.speech != speechWasOn) {
        // Only a change of the speech box clears the problem, so moving the slider keeps a failed
        // voice silent.
        m_speechProblem.clear();
        showStatus();
        // If the voice already reports that it cannot run, the problem is said again at once.
        if (m_settings.speech && !m_voice->unavailable().isEmpty())
            speechFailed(m_voice->unavailable());
    }
    // The settings are saved on every change. A failed save is said once per session, and the
    // settings then hold in memory only.
    if (!m_settingsFile.save(m_settings) && !m_settingsProblemSaid) {
        m_settingsProblemSaid = true;
        say(QStringLiteral("Ayarlar \"%1\" dosyasına kaydedilemedi; bu oturumda geçerli.")
                .arg(QDir::toNativeSeparators(m_settingsFile.path())),
            true);
    }
}

void CallerWindow::paceTyped()
{
    run([this] {
        try {
            m_settings.pace = AutoCaller::paceFromText(m_paceEdit->text());
        } catch (const InputError &) {
            // A refused pace puts the last accepted one back in the field before run shows the
            // error. For example, typing 90 shows 8 again.
            m_paceEdit->setText(QString::number(m_settings.pace));
            throw;
        }
        // Rewritten in plain digits, so " 12 " shows as "12".
        m_paceEdit->setText(QString::number(m_settings.pace));
        m_auto->setPace(m_settings.pace);
        // settingsChanged saves the new pace together with the other settings.
        settingsChanged();
    });
}

void CallerWindow::runAutomatically(bool on)
{
    // Unchecking the button only pauses; the game and the pace are left as they are.
    if (!on) {
        m_auto->pause();
        say(QStringLiteral("Otomatik çekiliş duraklatıldı."));
        return;
    }
    {
        // The button goes back to unchecked first. runningChanged checks it once start succeeds,
        // so any refusal below leaves it off.
        const QSignalBlocker quiet(m_autoButton);
        m_autoButton->setChecked(false);
    }
    run([this] {
        const GameState &game = playing();
        if (game.awaitsChoice())
            throw InputError("Tombala çıktı: önce \"Devam\" ya da \"Yeni oyun\" seçin.");
        if (game.allCalled())
            throw InputError("90 sayının hepsi çekildi.");
        // The field is read again here, so a pace typed without leaving the field is used, and a
        // bad one stops the start.
        m_settings.pace = AutoCaller::paceFromText(m_paceEdit->text());
        m_auto->setPace(m_settings.pace);
        settingsChanged();
        m_auto->start();
        say(QStringLiteral("Otomatik çekiliş: %1 saniyede bir sayı.").arg(m_settings.pace));
    });
}

void CallerWindow::showAudience(bool shown)
{
    {
        // offerSavedGame also calls this with true, so the button is set to match. Its signals are
        // blocked meanwhile.
        const QSignalBlocker quiet(m_audienceButton);
        m_audienceButton->setChecked(shown);
    }
    if (shown)
        m_audience->open();
    else
        m_audience->hide();
}

void CallerWindow::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void CallerWindow::keyPressEvent(QKeyEvent *event)
{
    // Space or Enter where no field or button takes the key: a draw.
    const QWidget *focus = focusWidget();
    // A key is free when focus is nowhere, on the window itself or on the board; a focused field
    // or button handles Space and Enter itself.
    const bool free = !focus || focus == this || focus == m_displays.board;
    const int key = event->key();
    // Only with no modifier, so Shift+Space or Ctrl+Enter go on as usual.
    if (free && event->modifiers() == Qt::NoModifier
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        drawNumber();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CallerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_numberEdit) {
        // The cast is only used for ShortcutOverride and KeyPress, which are key events.
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Z takes back the last call, not the field's last typing.
        if (event->type() == QEvent::ShortcutOverride && key->matches(QKeySequence::Undo)) {
            // Ignoring the override lets the window's undo shortcut fire, and returning true keeps
            // the event from the field.
            event->ignore();
            return true;
        }
        // Space with text already typed goes into the field as usual.
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier
            && m_numberEdit->text().trimmed().isEmpty()) {
            drawNumber();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CallerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    scaleFonts();
    // The summary and the printed note are fitted again to widths that have just changed.
    showSummary();
    showChosenPrinted();
}

void CallerWindow::scaleFonts()
{
    // One size for the window's text, from its size: readable at 1024 x 768
    // and from the back of a hall on a projector.
    const int base = std::clamp(std::min(height() / 40, width() / 64), 11, 40);
    // The base size comes from the window. At 1024 by 768 it is min(19, 16) = 16 px; at 1920 by
    // 1080 it is min(27, 30) = 27 px. It always stays between 11 and 40.
    QFont font = this->font();
    font.setPixelSize(base);
    setFont(font);
    for (const FontSize &size : m_fontSizes) {
        QFont scaled = font;
        // The factor scales from the base; for example, the draw button's 1.5 at a base of 16
        // gives 24 px.
        scaled.setPixelSize(int(base * size.factor));
        scaled.setBold(size.bold);
        size.widget->setFont(scaled);
        // The height is fixed to whole lines plus 4 pixels. For example, two lines of 20 px
        // spacing give 44, so changing text never moves the rows around it.
        if (size.lines > 0)
            size.widget->setFixedHeight(QFontMetrics(scaled).lineSpacing() * size.lines + 4);
    }
    // Row height is a quarter more than the text height. It uses each list's font, which the loop
    // above has just set.
    for (QTableView *list : m_stageLists)
        list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() * 5 / 4);
}

} // namespace zarneko
