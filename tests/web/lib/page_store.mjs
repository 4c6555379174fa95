// The browser's IndexedDB as a test sees it from inside a page of the origin: the page's store
// read back, every key of every database listed, records planted. Bytes cross to the test as
// plain arrays and come back as Buffers.

// The page's store (the layout at the top of src/platform/web/browser/file_store.js): a Map of
// each key to { bytes: Buffer | null, modified, value } (bytes null where contents is no
// Uint8Array; value the record itself, stringified, for a message), empty where there is no
// such database.
export async function storeRecords(page) {
  const rows = await page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('talvex');
      request.onupgradeneeded = () => request.transaction.abort();
      request.onsuccess = () => resolve(request.result);
      request.onerror = (event) => {
        event.preventDefault();
        if (request.error.name === 'AbortError') resolve(null); else reject(request.error);
      };
    });
    if (db === null) return null;
    const read = await new Promise((resolve, reject) => {
      const files = db.transaction(['files'], 'readonly').objectStore('files');
      const keys = files.getAllKeys();
      const values = files.getAll();
      values.onsuccess = () => resolve({ keys: keys.result, values: values.result });
      values.onerror = () => reject(values.error);
    });
    db.close();
    return read.keys.map((key, i) => {
      const value = read.values[i];
      const contents = value && value.contents instanceof Uint8Array ? Array.from(value.contents) : null;
      return { key: JSON.stringify(key), contents, modified: value && value.modified, value: String(JSON.stringify(value)).slice(0, 80) };
    });
  });
  return new Map((rows || []).map((row) => [JSON.parse(row.key), {
    bytes: row.contents === null ? null : Buffer.from(row.contents), modified: row.modified, value: row.value,
  }]));
}

// Every entry of every database of the origin, whatever its layout: { place: "database /
// object store / key", key, bytes } with bytes a Buffer where the value holds its contents as a
// Uint8Array or Int8Array (as the page's store and Emscripten's IDBFS do), else null.
export async function everyStoredEntry(page) {
  const entries = await page.evaluate(async () => {
    const found = [];
    for (const { name } of await indexedDB.databases()) {
      const db = await new Promise((resolve, reject) => {
        const request = indexedDB.open(name);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      for (const store of Array.from(db.objectStoreNames)) {
        const read = await new Promise((resolve, reject) => {
          const files = db.transaction([store], 'readonly').objectStore(store);
          const keys = files.getAllKeys();
          const values = files.getAll();
          values.onsuccess = () => resolve({ keys: keys.result, values: values.result });
          values.onerror = () => reject(values.error);
        });
        read.keys.forEach((key, i) => {
          const value = read.values[i];
          const view = value && value.contents;
          const bytes = ArrayBuffer.isView(view) && view.BYTES_PER_ELEMENT === 1
            ? Array.from(new Uint8Array(view.buffer, view.byteOffset, view.byteLength)) : null;
          found.push({ place: `${name} / ${store} / ${String(key)}`, key: String(key), contents: bytes });
        });
      }
      db.close();
    }
    return found;
  });
  return entries.map(({ place, key, contents }) => ({ place, key, bytes: contents && Buffer.from(contents) }));
}

// What the origin stores for a file of the page's folder, in any layout: the bytes of the entry
// whose key is the name or a path ending in it (TALVEXIN.DAT, own/pork.txt), null where there
// is none; several entries that disagree make an Error.
export function storedFile(entries, name) {
  const found = entries.filter((e) => e.bytes !== null && (e.key === name || e.key.endsWith('/' + name)));
  if (found.some((e) => Buffer.compare(e.bytes, found[0].bytes) !== 0)) {
    return new Error(`several stored ${name}: ${found.map((e) => e.place)}`);
  }
  return found.length ? found[0].bytes : null;
}

// The names of the origin's databases.
export async function databaseNames(page) {
  return page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
}

// Writes records into an object store of a database, creating both where they are missing
// (the database at `version`, the store with an index on `index` where one is named). Each
// record is [key, value]; a value is built in the page by `make`, a function's source taking
// (key, helpers) with helpers.bytes(text) giving a Uint8Array of the text's UTF-8 bytes and
// helpers.signedBytes(text) an Int8Array of them.
export async function plantRecords(page, { database, version, store, index, records }) {
  await page.evaluate(async (database, version, store, index, records) => {
    const helpers = { bytes: (text) => new TextEncoder().encode(text),
                      signedBytes: (text) => new Int8Array(new TextEncoder().encode(text).buffer) };
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open(database, version);
      request.onupgradeneeded = () => {
        const created = request.result.objectStoreNames.contains(store)
          ? request.transaction.objectStore(store) : request.result.createObjectStore(store);
        if (index && !created.indexNames.contains(index)) created.createIndex(index, index, { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    await new Promise((resolve, reject) => {
      const transaction = db.transaction([store], 'readwrite');
      const target = transaction.objectStore(store);
      for (const [key, make] of records) {
        // eslint-disable-next-line no-new-func
        target.put(new Function('key', 'helpers', `return (${make})(key, helpers);`)(key, helpers), key);
      }
      transaction.oncomplete = resolve;
      transaction.onabort = () => reject(transaction.error);
    });
    db.close();
  }, database, version, store, index, records);
}
