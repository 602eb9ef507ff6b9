// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zarneko developers
// The players' page follows the game by itself: the caller's program sends
// the board as it stands after every call, undo or new game (server-sent
// events at /events, each with the game's version as its id). The board
// page shows it as sent; a card page follows it as below. Without this
// script the pages still show the game as it stood when they were loaded,
// and load themselves again every few seconds.
'use strict';
(function () {
  const page = document.body.dataset.page;
  let shown = document.body.dataset.version;
  const connection = document.getElementById('connection');

  const form = document.getElementById('card-form');
  if (form) {
    form.hidden = false;
    form.addEventListener('submit', function (event) {
      event.preventDefault();
      const number = form.elements.number.value.trim();
      if (/^[0-9]+$/.test(number))
        window.location.assign('/kart/' + number);
    });
  }

  if ((page !== 'board' && page !== 'card') || !('EventSource' in window))
    return;

  // Only the answer to the newest question is shown: an older one may come
  // back later than it.
  let asked = 0;
  function reloadCard(version) {
    const question = ++asked;
    fetch(window.location.pathname, { cache: 'no-store' })
      .then(function (answer) { return answer.text(); })
      .then(function (text) {
        if (question !== asked)
          return;
        const fresh = new DOMParser().parseFromString(text, 'text/html').querySelector('main');
        if (!fresh)
          return;
        document.querySelector('main').replaceWith(fresh);
        shown = version;
      })
      .catch(function () { /* the next event asks again */ });
  }

  // A card page asks for itself again only when the change touches it: a
  // number of its own called or taken back, or other cards in play. Else
  // it takes the last number and the count from the board as sent.
  function followCard(version, board) {
    const main = document.querySelector('main');
    const called = new Set(Array.from(board.querySelectorAll('.board li.called, .board li.last'),
      function (li) { return li.textContent; }));
    const numbers = main.dataset.numbers ? main.dataset.numbers.split(' ') : [];
    const marked = numbers.filter(function (n) { return called.has(n); }).join(' ');
    const latest = board.querySelector('.latest');
    if (marked !== main.dataset.marked || !latest || latest.dataset.cards !== main.dataset.cards) {
      reloadCard(version);
      return;
    }
    for (const name of ['.last-number', '.count']) {
      const from = board.querySelector(name);
      const to = main.querySelector(name);
      if (from && to)
        to.textContent = from.textContent;
    }
    shown = version;
  }

  const events = new EventSource('/events');
  events.addEventListener('game', function (event) {
    connection.hidden = true;
    if (event.lastEventId === shown)
      return;
    if (page === 'card') {
      const board = document.createElement('template');
      board.innerHTML = event.data;
      followCard(event.lastEventId, board.content);
      return;
    }
    document.getElementById('game').innerHTML = event.data;
    shown = event.lastEventId;
  });
  events.addEventListener('error', function () {
    connection.textContent = 'Bağlantı koptu; yeniden bağlanılıyor…';
    connection.hidden = false;
  });
})();
