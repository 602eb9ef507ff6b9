// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
#pragma once

#include "caller/caller_dialogs.h"
#include "game/game_file.h"
#include "game/game_state.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zarneko {

class FittedText;
class NumberBoard;
class ScaledImage;
class WinnerListModel;

// The game night caller, "Zarneko Çekiliş": the cards in play, the draw, the
// board of 90 numbers with the last one large, the winners of each stage and
// the claim check. The game is saved after every change. Everything scales
// with the window, from 1024 x 768 to a full-screen projector (F11).
class CallerWindow : public QWidget
{
    Q_OBJECT
public:
    CallerWindow(GameFile file, CallerDialogs dialogs, QWidget *parent = nullptr);
    ~CallerWindow() override;

    // The game being played, if any.
    const GameState *game() const { return m_game.get(); }

public slots:
    // At start: reports a saved game that cannot be read, or offers to go on
    // with the one that can.
    void offerSavedGame();
    void newGame(); // "Yeni oyun"
    void drawNumber(); // "Sayı çek"
    void callTypedNumber(); // "İşaretle", or Enter in its field
    void undoCall(); // "Geri al"
    void checkClaim(); // "Kartı göster", or Enter in its field
    void toggleFullScreen(); // F11

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Runs one command of the organiser's. Input the organiser can correct
    // shows as a message in the window, the game unchanged; any other failure
    // goes to the error box. Nothing escapes into Qt.
    template <typename Command> void run(Command &&command);
    GameState &playing();
    void startPlaying(std::unique_ptr<GameState> game);
    void afterCall(const QString &message);
    void showGame();
    void showWinners(Stage stage);
    void showClaim();
    void say(const QString &message, bool problem = false);
    void scaleFonts();

    void buildControls();
    QWidget *buildTopStrip();
    QWidget *buildCaller();
    QWidget *buildWinners();
    QWidget *buildClaimCheck();

    GameFile m_file;
    CallerDialogs m_dialogs;
    std::unique_ptr<GameState> m_game;
    // A saved game the organiser chose not to go on with: starting another
    // game replaces it, so that asks first.
    std::optional<GameRecord> m_setAside;
    std::optional<CardNumber> m_claimCard;

    QLineEdit *m_cardsEdit = nullptr;
    QLabel *m_gameSummary = nullptr;
    NumberBoard *m_board = nullptr;
    FittedText *m_lastNumber = nullptr;
    QLabel *m_callCount = nullptr;
    QLineEdit *m_numberEdit = nullptr;
    QLabel *m_history = nullptr;
    std::array<QLabel *, kStages.size()> m_stageTitles {};
    std::array<QLabel *, kStages.size()> m_firstWinners {};
    std::array<QTableView *, kStages.size()> m_stageLists {};
    std::array<WinnerListModel *, kStages.size()> m_stageModels {};
    QLineEdit *m_claimEdit = nullptr;
    ScaledImage *m_claimPicture = nullptr;
    QLabel *m_claimResult = nullptr;
    QLabel *m_message = nullptr;
    // Widgets whose text is larger, smaller or bolder than the window's own,
    // kept so as the window scales.
    struct FontSize
    {
        QWidget *widget;
        double factor; // to the window's font size
        bool bold;
    };
    std::vector<FontSize> m_fontSizes;
};

} // namespace zarneko
