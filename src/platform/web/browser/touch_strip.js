/*
 * The touch strip: a row of key buttons under (or beside) the canvas with every key the screen on
 * show waits for, so that the whole program can be used with the fingers alone. It is shown on a
 * device whose pointer is coarse, and anywhere by the "Key buttons" control (in an embedded page
 * when the address asks for "keys"). A tap hands the program exactly the key event a key press
 * does, through the same path into its keyboard buffer (see page.js); the program says which
 * set of keys its screen needs.
 *
 * The strip is a toolbar (role="toolbar", one tab stop; the arrow keys, Home and End move along
 * it, Enter or Space press a key). A "Keyboard" key brings up the device's own keyboard: a
 * focused text field, out of sight, whose typing becomes key events.
 *
 * A plain script, run before talvex.js. On window.talvexTouchStrip:
 *   connect(send)   send(code, key, shift) hands one key press to the program (page.js)
 *   showKeys(name)  the program's screen needs the set name ("commands", "pager", "continue",
 *                   "figures"); see src/platform/web/touch_keys.h
 *   setCommands(lines)  the command keys from the program's table, a line "KEY WORD" each
 *   shown()         whether the strip is shown
 */
(function () {
  'use strict';

  // One key: what it shows, its name for a screen reader when that differs, and the key event it
  // stands for (KeyboardEvent.code and .key, with Shift for a capital).
  function letter(character, word) {
    return { label: character, word: word, code: 'Key' + character, key: character, shift: true };
  }
  function typed(character, code, name) {
    return { label: character, name: name, code: code, key: character, shift: false };
  }
  function named(label, code, name) {
    return { label: label, name: name, code: code, key: code, shift: false };
  }
  var KEYBOARD = { label: '\u2328', name: 'Keyboard', keyboard: true };
  var TOUCH_HINT = 'Tap a key button \u00b7 tap the screen to type';

  var DIGITS = '0123456789'.split('').map(function (digit) { return typed(digit, 'Digit' + digit); });
  var KEY_SETS = {
    // The program hands its command keys over as it starts (setCommands).
    commands: { title: 'Command keys', keys: [KEYBOARD] },
    pager: { title: 'Pager keys', keys: [
      { label: 'Next page', code: 'Enter', key: 'Enter', shift: false },
      letter('B', 'Back'), letter('R', 'Return'), KEYBOARD] },
    continue: { title: 'Keys of the background page', keys: [
      { label: 'Continue', code: 'Enter', key: 'Enter', shift: false }, KEYBOARD] },
    figures: { title: 'Keys for entering figures', keys: DIGITS.concat([
      typed('.', 'Period', 'point'), typed('-', 'Minus', 'minus'), letter('E'),
      named('\u232b', 'Backspace', 'Backspace'), named('Enter', 'Enter'), letter('Y'), letter('N'),
      named('Esc', 'Escape', 'Escape'), KEYBOARD]) },
  };

  var send = null;
  var keysNow = 'commands';
  var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;

  function element(id) { return document.getElementById(id); }
  function layout() { if (window.talvexLayout) window.talvexLayout.update(); }

  function buttonFor(key, index) {
    var button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = index === 0 ? 0 : -1;
    if (key.word) {
      var mark = document.createElement('b');
      mark.textContent = key.label;
      button.appendChild(mark);
      // Where room is short the word is hidden (layout.js); the name keeps it.
      var word = document.createElement('span');
      word.className = 'talvex-key-word';
      word.textContent = ' ' + key.word;
      button.appendChild(word);
      button.setAttribute('aria-label', key.label + ' ' + key.word);
    } else {
      button.textContent = key.label;
    }
    if (key.name) button.setAttribute('aria-label', key.name);
    if (key.key) button.dataset.key = key.key;
    button.addEventListener('click', function (event) {
      if (key.keyboard) {
        openKeyboard();
        return;
      }
      if (send) send(key.code, key.key, key.shift);
      // A tap leaves the keys of a hardware keyboard with the program; a key pressed from the
      // keyboard keeps its focus in the strip.
      if (event.detail > 0) focusScreen();
    });
    return button;
  }

  function render() {
    var strip = element('talvex-keys');
    if (!strip) return;
    var set = KEY_SETS[keysNow] || KEY_SETS.commands;
    var hadFocus = strip.contains(document.activeElement);
    strip.setAttribute('aria-label', set.title);
    strip.textContent = '';
    set.keys.forEach(function (key, index) { strip.appendChild(buttonFor(key, index)); });
    if (hadFocus) strip.firstChild.focus();
    layout();
  }

  function focusScreen() {
    var canvas = element('talvex-screen');
    if (canvas) canvas.focus({ preventScroll: true });
  }

  // ---- the device's own keyboard
  function openKeyboard() {
    var field = element('talvex-typing');
    if (field) field.focus({ preventScroll: true });
  }

  // Typing that arrives as text (a phone's keyboard reports no keys) becomes key presses; a key
  // that arrives as a key press reaches the program through the page's own keydown.
  function wireTyping() {
    var field = element('talvex-typing');
    if (!field) return;
    field.addEventListener('input', function (event) {
      if (send) {
        if (event.inputType === 'deleteContentBackward') {
          send('Backspace', 'Backspace', false);
        } else if (event.inputType === 'insertLineBreak') {
          send('Enter', 'Enter', false);
        } else if (typeof event.data === 'string') {
          Array.from(event.data).forEach(function (character) { send('', character, false); });
        }
      }
      field.value = '';
    });
  }

  // ---- a toolbar for the keyboard: one tab stop, the arrows move along it
  function onStripKey(event) {
    var buttons = Array.prototype.slice.call(element('talvex-keys').children);
    var at = buttons.indexOf(document.activeElement);
    if (at < 0) return;
    var to = { ArrowRight: at + 1, ArrowDown: at + 1, ArrowLeft: at - 1, ArrowUp: at - 1,
               Home: 0, End: buttons.length - 1 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    to = (to + buttons.length) % buttons.length;
    buttons[at].tabIndex = -1;
    buttons[to].tabIndex = 0;
    buttons[to].focus();
  }

  function setShown(shown) {
    var strip = element('talvex-keys');
    var toggle = element('talvex-keys-switch');
    if (!strip) return;
    strip.hidden = !shown;
    if (toggle) toggle.setAttribute('aria-pressed', String(shown));
    layout();
  }

  function wire() {
    var strip = element('talvex-keys');
    if (!strip) return;
    render();
    wireTyping();
    strip.addEventListener('keydown', onStripKey);
    var toggle = element('talvex-keys-switch');
    if (toggle) {
      // The keyboard's keys go back to the program, not to the switch.
      toggle.addEventListener('click', function () {
        setShown(strip.hidden);
        focusScreen();
      });
    }
    var embedded = window.talvexLayout && window.talvexLayout.embedded;
    setShown(embedded ? window.talvexLayout.asked('keys') : coarse);
    // On a touch screen a tap on the canvas brings up the device's keyboard, and the hint says
    // so in place of the keyboard's keys.
    var canvas = element('talvex-screen');
    if (canvas && coarse) canvas.addEventListener('click', openKeyboard);
    var hint = element('talvex-hint');
    if (hint && coarse) hint.textContent = TOUCH_HINT;
  }

  window.talvexTouchStrip = {
    connect: function (sendKey) { send = sendKey; },
    setCommands: function (lines) {
      var keys = lines.split('\n').filter(Boolean).map(function (line) {
        return letter(line.charAt(0), line.slice(2));
      });
      KEY_SETS.commands.keys = keys.concat([KEYBOARD]);
      if (keysNow === 'commands') render();
    },
    showKeys: function (name) {
      if (name === keysNow) return;
      keysNow = name;
      render();
    },
    shown: function () { var strip = element('talvex-keys'); return !!strip && !strip.hidden; },
  };

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wire);
  } else {
    wire();
  }
})();
