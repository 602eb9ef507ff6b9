// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/call_displays.h"
#include "caller/caller_dialogs.h"
#include "caller/caller_settings.h"
#include "caller/voice.h"
#include "game/game_file.h"
#include "game/game_state.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableView;

namespace zarneko {

class AudienceWindow;
class AutoCaller;
class PlayersPageSwitch;
class ScaledImage;
class WinnerListModel;

// What the caller runs the room with besides its game: the settings it
// remembers and the voice that reads the calls aloud.
struct CallerRoom
{
    CallerSettings settings;
    std::unique_ptr<Voice> voice;
};

// The game night caller, "Zarneko Çekiliş", the organiser's window: the cards
// in play, the draw (by hand, from the bag, or by itself at a pace), the
// board of 90 numbers with the last one large, the winners of each stage with
// the announcement of the first ones, the claim check, and the calls read
// aloud. The first full card ends the game until the organiser plays on or
// starts anew. An audience window shows the players the game. The game is
// saved after every change. Nothing in the window moves or resizes while a
// game is played; everything scales with the window, from 1024 x 768 to a
// full-screen projector (F11).
class CallerWindow : public QWidget
{
    Q_OBJECT
public:
    CallerWindow(GameFile file, CallerDialogs dialogs, CallerRoom room, QWidget *parent = nullptr);
    ~CallerWindow() override;

    // The game being played, if any.
    const GameState *game() const { return m_game.get(); }
    AudienceWindow *audience() const { return m_audience.get(); }
    AutoCaller *autoCaller() const { return m_auto; }
    // "Oyuncu sayfası": the page players follow the game on.
    PlayersPageSwitch *playersPage() const { return m_playersPage; }

    // A control of another part of the room (such as the players' page) in
    // the row of the room's controls.
    void addRoomControl(QWidget *control);

public slots:
    // At start: reports a saved game that cannot be read, or offers to go on
    // with the one that can; says once when calls cannot be read aloud.
    void offerSavedGame();
    void newGame(); // "Yeni oyun"
    void choosePrinted(); // "Basılan kartlar"
    void drawNumber(); // "Sayı çek"
    void callTypedNumber(); // "İşaretle", or Enter in its field
    void undoCall(); // "Geri al"
    void playOn(); // "Devam" after a full card
    void checkClaim(); // "Kartı göster", or Enter in its field
    void toggleFullScreen(); // F11
    void showAudience(bool shown); // "Seyirci ekranı"
    void runAutomatically(bool on); // "Otomatik çekiliş"

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs one command of the organiser's. Input the organiser can correct
    // shows as a message in the window, the game unchanged; any other failure
    // goes to the error box. Nothing escapes into Qt.
    template <typename Command> void run(Command &&command);
    GameState &playing();
    void startPlaying(std::unique_ptr<GameState> game);
    void afterCall();
    void saveGame();
    void showGame();
    void showWinners(Stage stage);
    void showClaim();
    void showSummary();
    void showChosenPrinted();
    void showStatus();
    void say(const QString &message, bool problem = false);
    void speechFailed(const QString &why);
    void settingsChanged();
    void paceTyped();
    void scaleFonts();

    void buildControls();
    QWidget *buildTopStrip();
    QWidget *buildRoomStrip();
    QWidget *buildCaller();
    QWidget *buildBanner();
    QWidget *buildWinners();
    QWidget *buildClaimCheck();

    GameFile m_file;
    CallerDialogs m_dialogs;
    CallerSettings m_settingsFile;
    RoomSettings m_settings;
    std::unique_ptr<Voice> m_voice;
    std::unique_ptr<GameState> m_game;
    std::unique_ptr<AudienceWindow> m_audience;
    AutoCaller *m_auto = nullptr;
    PlayersPageSwitch *m_playersPage = nullptr;
    // A saved game the organiser chose not to go on with: starting another
    // game replaces it, so that asks first.
    std::optional<GameRecord> m_setAside;
    std::optional<CardNumber> m_claimCard;
    // Printed runs chosen from the register for the next game; once it
    // starts, those off the fixed series (the rest are in the typed field).
    std::vector<PrintedRun> m_chosenPrinted;
    // Why the game is not being saved, or calls not read aloud; each is said
    // once when it starts and stays in the status line while it lasts.
    QString m_saveProblem;
    QString m_speechProblem;
    bool m_settingsProblemSaid = false;

    QLineEdit *m_cardsEdit = nullptr;
    QLabel *m_gameSummary = nullptr;
    QLabel *m_printedNote = nullptr;
    QCheckBox *m_speechBox = nullptr;
    QCheckBox *m_chimeBox = nullptr;
    QSlider *m_rateSlider = nullptr;
    QLineEdit *m_paceEdit = nullptr;
    QPushButton *m_autoButton = nullptr;
    QPushButton *m_audienceButton = nullptr;
    QBoxLayout *m_roomControls = nullptr;
    CallDisplays m_displays;
    QLineEdit *m_numberEdit = nullptr;
    QPushButton *m_markButton = nullptr;
    QPushButton *m_drawButton = nullptr;
    QPushButton *m_playOnButton = nullptr;
    QPushButton *m_restartButton = nullptr;
    std::array<QLabel *, kStages.size()> m_stageTitles {};
    std::array<QLabel *, kStages.size()> m_firstWinners {};
    std::array<QTableView *, kStages.size()> m_stageLists {};
    std::array<WinnerListModel *, kStages.size()> m_stageModels {};
    QLineEdit *m_claimEdit = nullptr;
    ScaledImage *m_claimPicture = nullptr;
    QLabel *m_claimResult = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_status = nullptr;
    // Widgets whose text is larger, smaller or bolder than the window's own,
    // kept so as the window scales, and how many lines of it each has room
    // for: a widget given lines keeps that height, whatever its text.
    struct FontSize
    {
        QWidget *widget;
        double factor; // to the window's font size
        bool bold;
        int lines = 0; // 0: the layout decides the height
    };
    std::vector<FontSize> m_fontSizes;
};

} // namespace zarneko
