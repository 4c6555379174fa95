/*
 * The page's store in IndexedDB: one record per file the page keeps, written only when that
 * file is replaced, so that tabs open side by side never write over each other's files.
 * Emscripten compiles this file in ahead of the page's script (--pre-js). It knows IndexedDB and
 * BroadcastChannel, not the program's folder (stored_folder.js puts the two together).
 *
 * The layout (the browser tests read it too):
 *   database "talvex", version 1
 *   object store "files"  key: the file's path in the program's folder ("TALVEXIN.DAT",
 *                         "own/pork.txt", "own/S&L.txt"); value: { contents: Uint8Array,
 *                         modified: milliseconds since 1970 }
 *   object store "marks"  key "moved-from-idbfs": set once the earlier store has been moved in
 * A record under another key, or of another shape, is not the page's: it is skipped, never
 * changed, and counted.
 *
 * The earlier layout, Emscripten's IDBFS mounted at /talvex: database "/talvex", object store
 * "FILE_DATA", keys the full paths ("/talvex/TALVEXIN.DAT", "/talvex/own/pork.txt", ...), values
 * { timestamp: Date, mode, contents } (folders without contents), contents a Uint8Array or, for a
 * file the program wrote, an Int8Array over the same bytes. Its files are
 * moved in once, each only where the store has no record of that name, and the old store is
 * emptied. A tab of the earlier page still open may save there again: at the next start, what it
 * saved after the move is taken in where it is newer than the store's record.
 *
 * Every write is one durable transaction of its own: it lands whole or not at all. A tab that
 * wrote names the file on the BroadcastChannel "talvex-files", and the other tabs read that
 * record again.
 */
var TalvexFileStore = (function () {
  'use strict';

  var DATABASE = 'talvex';
  var VERSION = 1;
  var FILES = 'files';
  var MARKS = 'marks';
  var MOVED_MARK = 'moved-from-idbfs';
  var CHANNEL = 'talvex-files';
  // Some browsers never answer an open (a private window of an older one): the page then runs
  // with its folder in memory rather than wait for ever.
  var OPEN_WAIT_MS = 5000;

  var EARLIER_DATABASE = '/talvex';
  var EARLIER_FILES = 'FILE_DATA';
  var EARLIER_FOLDER = '/talvex/';
  // What the earlier store kept besides the page's files, which nothing needs: the texts put in
  // place at each start and the half-written new files of interrupted saves.
  var EARLIER_LEFTOVERS = /^(pork\.txt|S&L\.txt|\.TALVEXIN\.DAT\.[0-9a-f]+)$/;
  var FILE_TYPE_BITS = 0xf000, REGULAR_FILE = 0x8000, FOLDER = 0x4000;

  // The browser's IndexedDB, or null where there is none or the page may not use it (reading
  // the name itself throws in some settings).
  function indexedDBFactory() {
    try {
      return typeof indexedDB === 'undefined' || !indexedDB ? null : indexedDB;
    } catch (e) {
      return null;
    }
  }

  // 'full' when the browser refused a write for want of room, else 'failed'.
  function failureOf(error) {
    return error && error.name === 'QuotaExceededError' ? 'full' : 'failed';
  }

  // The bytes of a view of single bytes (a Uint8Array or an Int8Array) as a Uint8Array, or null.
  function bytesOf(view) {
    if (!ArrayBuffer.isView(view) || view.BYTES_PER_ELEMENT !== 1 || view instanceof DataView) return null;
    return view instanceof Uint8Array ? view : new Uint8Array(view.buffer, view.byteOffset, view.byteLength);
  }

  // The bytes alone: a view into a larger buffer would store all of that buffer.
  function exactBytes(contents) {
    return contents.byteOffset === 0 && contents.byteLength === contents.buffer.byteLength
      ? contents : contents.slice();
  }

  // A record the page wrote, as { contents, modified }, or null.
  function usableRecord(value) {
    if (value === null || typeof value !== 'object') return null;
    if (!(value.contents instanceof Uint8Array)) return null;
    if (typeof value.modified !== 'number' || !isFinite(value.modified)) return null;
    return { contents: value.contents, modified: value.modified };
  }

  // Runs work(transaction) in one transaction over the object stores named, and resolves with
  // what work returned (requests, whose results are there by then) once the transaction has
  // completed, or rejects with the reason it did not.
  function inTransaction(db, storeNames, mode, work) {
    return new Promise(function (resolve, reject) {
      var transaction = null, result;
      try {
        transaction = db.transaction(storeNames, mode,
                                     { durability: mode === 'readwrite' ? 'strict' : 'default' });
        result = work(transaction);
      } catch (error) {
        if (transaction) {
          try { transaction.abort(); } catch (ignored) { /* already over */ }
        }
        reject(error);
        return;
      }
      transaction.oncomplete = function () { resolve(result); };
      transaction.onabort = function () {
        reject(transaction.error || new DOMException('The write was abandoned.', 'AbortError'));
      };
    });
  }

  // The connection an open request gives, or the reason it gave none: its error, or a
  // TimeoutError when the browser has not answered in time (a connection that comes later is
  // closed). onUpgrade(request) runs when the database is new or older than asked for.
  function connectionOf(request, onUpgrade) {
    return new Promise(function (resolve, reject) {
      var settled = false;
      var timer = setTimeout(function () {
        settled = true;
        reject(new DOMException('IndexedDB did not answer.', 'TimeoutError'));
      }, OPEN_WAIT_MS);
      request.onupgradeneeded = function () { onUpgrade(request); };
      request.onsuccess = function () {
        clearTimeout(timer);
        if (settled) request.result.close(); else resolve(request.result);
        settled = true;
      };
      request.onerror = function (event) {
        event.preventDefault();
        clearTimeout(timer);
        if (!settled) reject(request.error);
        settled = true;
      };
    });
  }

  function openDatabase(factory) {
    return connectionOf(factory.open(DATABASE, VERSION), function (request) {
      var db = request.result;
      if (!db.objectStoreNames.contains(FILES)) db.createObjectStore(FILES);
      if (!db.objectStoreNames.contains(MARKS)) db.createObjectStore(MARKS);
    }).then(function (db) {
      if (db.objectStoreNames.contains(FILES) && db.objectStoreNames.contains(MARKS)) return db;
      db.close();
      throw new DOMException('The database "talvex" is not the page\'s.', 'NotFoundError');
    });
  }

  // ---- the earlier store

  // The earlier store's connection, or null where there is none. Opening a database that does
  // not exist creates it: the creation is abandoned instead, which fails the open.
  function openEarlierDatabase(factory) {
    var absent = false;
    return connectionOf(factory.open(EARLIER_DATABASE), function (request) {
      absent = true;
      request.transaction.abort();
    }).catch(function (error) {
      if (absent) return null;
      throw error;
    });
  }

  // What the earlier store holds for the files named: { files: [{ name, contents, modified }],
  // skipped: how many of its entries are neither those files nor known leftovers, read: every
  // entry's key and time as read, for clearing }, or null where there is no earlier store.
  function readEarlierStore(factory, names) {
    return openEarlierDatabase(factory).then(function (db) {
      if (db === null) return null;
      if (!db.objectStoreNames.contains(EARLIER_FILES)) {
        db.close();
        return { files: [], skipped: 0, read: [] };
      }
      return inTransaction(db, [EARLIER_FILES], 'readonly', function (transaction) {
        var files = transaction.objectStore(EARLIER_FILES);
        return { keys: files.getAllKeys(), values: files.getAll() };
      }).then(function (read) {
        db.close();
        return earlierFiles(read.keys.result, read.values.result, names);
      }, function (error) {
        db.close();
        throw error;
      });
    });
  }

  // An entry's time as a text to compare: an entry rewritten since has another.
  function stampOf(entry) {
    var timestamp = entry && typeof entry === 'object' ? entry.timestamp : undefined;
    return timestamp instanceof Date ? 'date ' + timestamp.getTime() : 'other ' + String(timestamp);
  }

  function earlierFiles(keys, values, names) {
    var found = { files: [], skipped: 0, read: [] };
    keys.forEach(function (key, i) {
      var entry = values[i];
      found.read.push({ key: key, stamp: stampOf(entry) });
      var mode = entry && typeof entry === 'object' ? entry.mode : undefined;
      if (typeof mode === 'number' && (mode & FILE_TYPE_BITS) === FOLDER) return;
      var name = typeof key === 'string' && key.indexOf(EARLIER_FOLDER) === 0
        ? key.slice(EARLIER_FOLDER.length) : null;
      if (name !== null && EARLIER_LEFTOVERS.test(name)) return;
      var modified = entry && entry.timestamp instanceof Date ? entry.timestamp.getTime() : NaN;
      var contents = entry ? bytesOf(entry.contents) : null;
      if (names.indexOf(name) < 0 || (mode & FILE_TYPE_BITS) !== REGULAR_FILE || contents === null ||
          !isFinite(modified)) {
        found.skipped += 1;
        return;
      }
      found.files.push({ name: name, contents: exactBytes(contents), modified: modified });
    });
    return found;
  }

  // Empties the earlier store of the entries read, each only where it is still as read. The
  // database itself stays: a tab of the earlier page left open holds it, and a deletion would
  // wait for that tab, hold up every later reading, and then take what the tab saved meanwhile.
  // What such a tab saves lands in the emptied store, and the next start takes it in.
  function clearEarlierStore(factory, earlier) {
    return openEarlierDatabase(factory).then(function (db) {
      if (db === null) return undefined;
      if (!db.objectStoreNames.contains(EARLIER_FILES)) {
        db.close();
        return undefined;
      }
      return inTransaction(db, [EARLIER_FILES], 'readwrite', function (transaction) {
        var files = transaction.objectStore(EARLIER_FILES);
        earlier.read.forEach(function (entry) {
          var now = files.get(entry.key);
          now.onsuccess = function () {
            if (now.result !== undefined && stampOf(now.result) === entry.stamp) files.delete(entry.key);
          };
        });
      }).then(function () { db.close(); }, function () { db.close(); });
    }).catch(function () {
      // the next start clears it
    });
  }

  // The earlier store's files written after the move, put in where they are newer than the
  // store's records, in one transaction. Resolves to the names taken.
  function takeLaterFiles(db, earlier, movedAt) {
    var later = earlier.files.filter(function (file) { return file.modified > movedAt; });
    if (later.length === 0) return Promise.resolve([]);
    var taken = [];
    return inTransaction(db, [FILES], 'readwrite', function (transaction) {
      var files = transaction.objectStore(FILES);
      later.forEach(function (file) {
        var existing = files.get(file.name);
        existing.onsuccess = function () {
          var record = usableRecord(existing.result);
          if (record && record.modified >= file.modified) return;
          files.put({ contents: file.contents, modified: file.modified }, file.name);
          taken.push(file.name);
        };
      });
    }).then(function () { return taken; });
  }

  // Moves the earlier store's files in, once, and later on takes in what a tab of the earlier
  // page left open has saved there since. Resolves to { files, skipped, moved, taken } with what
  // the earlier store held (files stay readable from here when they could not be moved) and the
  // names taken in again, or to null where there was nothing to move or take.
  function moveEarlierStore(factory, db, names) {
    return inTransaction(db, [MARKS], 'readonly', function (transaction) {
      return transaction.objectStore(MARKS).get(MOVED_MARK);
    }).then(function (mark) {
      return readEarlierStore(factory, names).then(function (earlier) {
        if (earlier === null || earlier.read.length === 0) return null;
        if (mark.result !== undefined) return takeLater(factory, db, earlier, mark.result);
        return inTransaction(db, [FILES, MARKS], 'readwrite', function (transaction) {
          var files = transaction.objectStore(FILES);
          earlier.files.forEach(function (file) {
            var existing = files.count(file.name);
            existing.onsuccess = function () {
              if (existing.result === 0) {
                files.put({ contents: file.contents, modified: file.modified }, file.name);
              }
            };
          });
          transaction.objectStore(MARKS).put({ moved: Date.now() }, MOVED_MARK);
        }).then(function () {
          earlier.moved = true;
          earlier.taken = [];
          return clearEarlierStore(factory, earlier).then(function () { return earlier; });
        }, function () {
          earlier.moved = false;
          earlier.taken = [];
          return earlier;
        });
      });
    });
  }

  function takeLater(factory, db, earlier, mark) {
    var movedAt = mark && typeof mark.moved === 'number' ? mark.moved : -Infinity;
    return takeLaterFiles(db, earlier, movedAt).then(function (taken) {
      return clearEarlierStore(factory, earlier).then(function () {
        return { files: [], skipped: earlier.skipped, moved: true, taken: taken };
      });
    });
  }

  // ---- the store

  function readAll(db, names) {
    return inTransaction(db, [FILES], 'readonly', function (transaction) {
      var files = transaction.objectStore(FILES);
      return { keys: files.getAllKeys(), values: files.getAll() };
    }).then(function (read) {
      var all = { records: new Map(), damaged: [], foreign: 0 };
      read.keys.result.forEach(function (key, i) {
        if (names.indexOf(key) < 0) {
          all.foreign += 1;
          return;
        }
        var record = usableRecord(read.values.result[i]);
        if (record) all.records.set(key, record); else all.damaged.push(key);
      });
      return all;
    });
  }

  function openChannel() {
    try {
      return typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
    } catch (e) {
      return null;  // an opaque origin, where a browser refuses channels
    }
  }

  // The store over an open connection. A connection the browser closes, or another tab's newer
  // page asks to give up, is opened again at the next use.
  function makeStore(factory, firstConnection, names) {
    var current = null, connecting = null;
    var channel = openChannel();
    var listeners = [];

    function keep(db) {
      function forget() {
        if (current !== db) return;
        current = null;
        connecting = null;
      }
      db.onversionchange = function () {
        db.close();
        forget();
      };
      db.onclose = forget;
      current = db;
      connecting = Promise.resolve(db);
    }
    function connection() {
      if (!connecting) {
        connecting = openDatabase(factory);
        connecting.then(keep, function () { connecting = null; });
      }
      return connecting;
    }
    function announce(name) {
      if (channel) channel.postMessage({ file: name });
    }
    function write(name, work) {
      return connection().then(function (db) {
        return inTransaction(db, [FILES], 'readwrite', function (transaction) {
          work(transaction.objectStore(FILES));
        });
      }).then(function () { announce(name); });
    }

    keep(firstConnection);
    if (channel) {
      channel.onmessage = function (event) {
        var name = event.data && event.data.file;
        if (names.indexOf(name) >= 0) listeners.forEach(function (listener) { listener(name); });
      };
    }
    return {
      // Each resolves once its transaction has completed and rejects with the reason it did not.
      put: function (name, contents, modified) {
        return write(name, function (files) {
          files.put({ contents: exactBytes(contents), modified: modified }, name);
        });
      },
      remove: function (name) {
        return write(name, function (files) { files.delete(name); });
      },
      // Resolves to the record stored under the name ({ contents, modified }), null where there
      // is none, undefined where the one there is not the page's.
      read: function (name) {
        return connection().then(function (db) {
          return inTransaction(db, [FILES], 'readonly', function (transaction) {
            return transaction.objectStore(FILES).get(name);
          });
        }).then(function (request) {
          if (request.result === undefined) return null;
          return usableRecord(request.result) || undefined;
        });
      },
      // Tells the other tabs that the file has changed in the store.
      announce: announce,
      // The listener is called with a file's name when another tab has written or removed it.
      onChange: function (listener) { listeners.push(listener); },
      // Takes in what a tab of the earlier page has saved since (see moveEarlierStore), and
      // tells the other tabs. Resolves to the names taken, never rejects.
      takeEarlierChanges: function () {
        return connection().then(function (db) {
          return moveEarlierStore(factory, db, names);
        }).then(function (earlier) {
          var taken = earlier && earlier.taken ? earlier.taken : [];
          taken.forEach(announce);
          return taken;
        }).catch(function () { return []; });
      },
    };
  }

  return {
    failureOf: failureOf,
    // Opens the store for the files named. Resolves, never rejects, to
    //   { store, records, damaged, foreign, earlier, unavailable }
    // store: null when the browser keeps no files for the page, and unavailable then says why:
    // 'absent' (no IndexedDB) or 'unopened' (it could not be opened); records: a Map of each
    // stored file's name to { contents, modified }; damaged: the names whose records are not the
    // page's; foreign: how many records are under other keys; earlier: what the earlier store
    // held (see moveEarlierStore; unreadable set where it could not be read), or null.
    open: function (names) {
      var factory = indexedDBFactory();
      var opened = { store: null, records: new Map(), damaged: [], foreign: 0, earlier: null,
                     unavailable: factory ? 'unopened' : 'absent' };
      if (!factory) return Promise.resolve(opened);
      var db = null;
      return new Promise(function (resolve) { resolve(openDatabase(factory)); })
        .then(function (connection) {
          db = connection;
          return moveEarlierStore(factory, db, names).catch(function () {
            return { files: [], skipped: 0, moved: false, unreadable: true };
          });
        })
        .then(function (earlier) {
          opened.earlier = earlier;
          return readAll(db, names);
        })
        .then(function (all) {
          opened.records = all.records;
          opened.damaged = all.damaged;
          opened.foreign = all.foreign;
          if (opened.earlier && !opened.earlier.moved) {
            opened.earlier.files.forEach(function (file) {
              if (!opened.records.has(file.name)) opened.records.set(file.name, file);
            });
          }
          opened.store = makeStore(factory, db, names);
          if (opened.earlier && opened.earlier.taken) opened.earlier.taken.forEach(opened.store.announce);
          opened.unavailable = null;
          return opened;
        })
        .catch(function () {
          if (db) db.close();
          return opened;
        });
    },
  };
})();
