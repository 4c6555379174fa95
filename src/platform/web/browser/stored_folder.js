/*
 * The program's folder in the page, and what of it the page's store (file_store.js) keeps.
 * Compiled in ahead of the page's script (--pre-js), after file_store.js; it shares the
 * program's scope (FS, PATH_FS, ERRNO_CODES, addRunDependency, ...).
 *
 * The program runs in a folder in memory (Emscripten's MEMFS). At start the stored records are
 * read into it: TALVEXIN.DAT, and the own texts under own/. A file goes back to the store only
 * when it is replaced, and alone: TALVEXIN.DAT when the program renames its new record into
 * place (store_rename.js makes that rename wait for the store, so that the save reports what
 * became of it), an own text when one is chosen or its sample brought back. The program's new
 * file before its rename, and anything else in the folder, never leaves memory. When another
 * tab has written a file, it is read again into this tab's folder, unless this tab has begun a
 * write of its own to it since. Where the browser keeps no files for the page, the folder lasts
 * as long as the page, and the status line says so.
 *
 *   var folder = TalvexStoredFolder({
 *     folder: '/talvex', texts: ['pork.txt', ...],
 *     note: function (line) {...},          // a line for the status line
 *     inMemory: function (line) {...},      // the same for what is kept in memory alone: at the
 *                                           // start, and again at each save of the figures there
 *     textChanged: function (text) {...} }); // another tab stored or removed own/<text>
 *   folder.mount()                   in preRun: the folder made and filled before the program runs
 *   folder.renameIntoStore(old, new) the program's rename (see store_rename.js)
 *   folder.keepOwnText(text, bytes)  own/<text> written; a Promise of 'stored', 'full', 'failed'
 *   folder.forgetOwnText(text)       own/<text> removed; a Promise as above ('memory' for both
 *                                    where nothing is stored)
 *   folder.notStoredBecause(outcome) why in a few words, for 'full' and 'failed'; else undefined
 *   folder.idle()                    a Promise, resolved once the start's reading and every
 *                                    write begun have settled
 */
var TalvexStoredFolder = function (options) {
  'use strict';

  var FOLDER = options.folder;
  var DATA_FILE = 'TALVEXIN.DAT';
  var OWN = 'own/';
  var NAMES = [DATA_FILE].concat(options.texts.map(function (text) { return OWN + text; }));
  var IN_MEMORY = {
    absent: 'This browser keeps no files for the page: figures are kept until the page is closed.',
    unopened: 'The browser\'s storage could not be opened: figures are kept until the page is ' +
              'closed.',
  };
  var SAVED_IN_MEMORY = 'Saved until the page is closed: the browser keeps no files for the page.';
  var NOT_STORED = {
    full: 'the browser\'s storage for the page is full',
    failed: 'the browser refused the change',
  };

  var store = null;
  var unsettled = 0;
  var idleWaiters = [];
  var writesBegun = {};  // per stored name: the writes this tab has begun
  var writesOpen = {};   // per stored name: those not settled yet

  function pathOf(name) { return FOLDER + '/' + name; }

  function folderBytes(name) {
    try { return FS.readFile(pathOf(name)); } catch (e) { return null; }
  }

  function putInFolder(name, record) {
    var path = pathOf(name);
    if (record) {
      FS.writeFile(path, record.contents);
      FS.utime(path, record.modified, record.modified);
    } else if (folderBytes(name) !== null) {
      FS.unlink(path);
    }
  }

  function sameBytes(a, b) {
    if (a === null || b === null) return a === b;
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function begin() { unsettled += 1; }
  function settled() {
    unsettled -= 1;
    if (unsettled > 0) return;
    var waiters = idleWaiters;
    idleWaiters = [];
    waiters.forEach(function (resolve) { resolve(); });
  }

  // A write of this tab, counted from the moment it begins until it settles, and landed() done
  // once it has landed; resolves to 'stored', 'full' or 'failed', never rejects.
  function tracked(name, write, landed) {
    writesBegun[name] = (writesBegun[name] || 0) + 1;
    writesOpen[name] = (writesOpen[name] || 0) + 1;
    begin();
    return write.then(function () {
      try {
        if (landed) landed();
        return 'stored';
      } catch (e) {
        return 'failed';
      }
    }, TalvexFileStore.failureOf).then(function (outcome) {
      writesOpen[name] -= 1;
      settled();
      return outcome;
    });
  }

  // ---- another tab's writes

  function changeNote(name, kept) {
    if (name === DATA_FILE) {
      return kept ? 'Another tab saved new figures to TALVEXIN.DAT.'
                  : 'TALVEXIN.DAT was removed from the browser\'s storage.';
    }
    var text = name.slice(OWN.length);
    return kept ? 'Another tab put a text of your own in place of ' + text + '.'
                : 'Another tab brought the sample ' + text + ' back.';
  }

  // Resolves once done, never rejects.
  function refresh(name) {
    var begunBefore = writesBegun[name] || 0;
    return store.read(name).then(function (record) {
      if (record === undefined) return;  // not the page's record: left as the folder has it
      if ((writesBegun[name] || 0) !== begunBefore || writesOpen[name]) return;  // ours is newer
      if (sameBytes(folderBytes(name), record && record.contents)) return;
      putInFolder(name, record);
      if (name !== DATA_FILE) options.textChanged(name.slice(OWN.length));
      options.note(changeNote(name, record !== null));
    }, function () {
      // the next change or visit reads it again
    });
  }

  function followOtherTabs() {
    store.onChange(refresh);
    // Where a browser has no BroadcastChannel, or missed a message, a tab brought back to view
    // reads the records again.
    // So does it look for what a tab of the earlier page, left open, has saved meanwhile.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState !== 'visible') return;
      NAMES.forEach(refresh);
      store.takeEarlierChanges().then(function (taken) {
        if (taken.length === 0) return;
        return Promise.all(taken.map(refresh)).then(function () { options.note(earlierTabNote(taken)); });
      });
    });
  }

  function earlierTabNote(taken) {
    return 'A tab of the earlier version of the page, still open, saved ' + taken.join(' and ') +
           ' after its files were moved here: taken over. Reload that tab, which does not see ' +
           'what this page keeps.';
  }

  // ---- the start

  function startNotes(opened) {
    var notes = [];
    if (!opened.store) notes.push(IN_MEMORY[opened.unavailable]);
    var skipped = opened.damaged.length + opened.foreign +
                  (opened.earlier ? opened.earlier.skipped : 0);
    if (skipped > 0) {
      notes.push('Skipped ' + skipped + ' stored record' + (skipped === 1 ? ' that is' : 's that are') +
                 ' damaged or not the page\'s.');
    }
    if (opened.earlier && opened.earlier.taken && opened.earlier.taken.length > 0) {
      notes.push(earlierTabNote(opened.earlier.taken));
    }
    if (opened.earlier && opened.earlier.unreadable) {
      notes.push('The figures and texts of the earlier storage could not be read.');
    } else if (opened.earlier && !opened.earlier.moved && opened.earlier.files.length > 0) {
      notes.push('The figures and texts of the earlier storage could not be moved; they are ' +
                 'read from there until they can.');
    }
    return notes;
  }

  function mount() {
    FS.mkdir(FOLDER);
    FS.mkdir(pathOf(OWN));
    addRunDependency('talvex-store');
    begin();
    TalvexFileStore.open(NAMES).then(function (opened) {
      opened.records.forEach(function (record, name) { putInFolder(name, record); });
      store = opened.store;
      if (store) followOtherTabs(); else options.inMemory(IN_MEMORY[opened.unavailable]);
      var notes = startNotes(opened);
      if (notes.length > 0) options.note(notes.join(' '));
    }).catch(function (error) {
      options.note('The stored files could not be read (' + error + ').');
    }).then(function () {
      removeRunDependency('talvex-store');
      settled();
    });
  }

  // ---- writes

  // The stored name a path stands for in the folder, or null.
  function storedNameOf(path) {
    var absolute = PATH_FS.resolve(path);
    var name = absolute.indexOf(FOLDER + '/') === 0 ? absolute.slice(FOLDER.length + 1) : null;
    return NAMES.indexOf(name) >= 0 ? name : null;
  }

  // The program's rename. Undefined when the rename is none of the store's (the caller then
  // renames at once); else a Promise of 'stored', 'full' or 'failed', never rejecting. The file
  // is renamed in the folder only once the store holds it, so a failed save leaves the folder
  // as it was. A rename the folder cannot do throws its FS.ErrnoError before anything is stored.
  function renameIntoStore(oldPath, newPath) {
    var name = storedNameOf(newPath);
    if (name === DATA_FILE && store === null) options.inMemory(SAVED_IN_MEMORY);
    if (name === null || store === null) return undefined;
    var source = FS.lookupPath(oldPath).node;
    if (!FS.isFile(source.mode)) return undefined;
    var target = null;
    try { target = FS.lookupPath(newPath).node; } catch (e) { /* a new file */ }
    if (target !== null && !FS.isFile(target.mode)) {
      throw new FS.ErrnoError(FS.isDir(target.mode) ? ERRNO_CODES.EISDIR : ERRNO_CODES.EINVAL);
    }
    var contents = FS.readFile(oldPath);
    var modified = Date.now();
    return tracked(name, store.put(name, contents, modified), function () {
      FS.rename(oldPath, newPath);
      FS.utime(newPath, modified, modified);
    });
  }

  function keepOwnText(text, bytes) {
    var name = OWN + text;
    var modified = Date.now();
    putInFolder(name, { contents: bytes, modified: modified });
    return store ? tracked(name, store.put(name, bytes, modified)) : Promise.resolve('memory');
  }

  function forgetOwnText(text) {
    var name = OWN + text;
    putInFolder(name, null);
    return store ? tracked(name, store.remove(name)) : Promise.resolve('memory');
  }

  return {
    mount: mount,
    renameIntoStore: renameIntoStore,
    keepOwnText: keepOwnText,
    forgetOwnText: forgetOwnText,
    notStoredBecause: function (outcome) { return NOT_STORED[outcome]; },
    idle: function () {
      return new Promise(function (resolve) {
        if (unsettled === 0) resolve(); else idleWaiters.push(resolve);
      });
    },
  };
};
