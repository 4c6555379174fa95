/*
 * The program's rename in the page (an Emscripten --js-library in place of the system's): a file
 * renamed into the page's stored folder is written to the browser's store first, and the rename
 * returns only when the store has it, or has refused it, so that the save reports the outcome:
 * no room becomes ENOSPC ("disk full."), any other failure EIO ("write error."). The program
 * sleeps meanwhile (Asyncify), as in its other waits. Every other rename is done at once.
 */
mergeInto(LibraryManager.library, {
  __syscall_rename__deps: ['$FS', '$SYSCALLS', '$ERRNO_CODES', '$Asyncify'],
  __syscall_rename: function (oldPath, newPath) {
    var storing;
    // Waking, the program calls the rename again, and Asyncify hands it the outcome.
    if (Asyncify.state === Asyncify.State.Normal) {
      oldPath = SYSCALLS.getStr(oldPath);
      newPath = SYSCALLS.getStr(newPath);
      try {
        storing = Module['talvexPage'].renameIntoStore(oldPath, newPath);
        if (storing === undefined) {
          FS.rename(oldPath, newPath);
          return 0;
        }
      } catch (error) {
        if (!(error instanceof FS.ErrnoError)) throw error;
        return -error.errno;
      }
    }
    return Asyncify.handleSleep(function (wakeUp) {
      storing.then(function (outcome) {
        wakeUp(outcome === 'stored' ? 0 : -(outcome === 'full' ? ERRNO_CODES.ENOSPC : ERRNO_CODES.EIO));
      });
    });
  },
});
