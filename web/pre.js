// Runs inside the game's module before main: the save folder on the browser's IndexedDB.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/data';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  ENV.SNACK_DATA_DIR = dir;
  addRunDependency('snack-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('Saved game not loaded from the browser storage: ' + err);
    removeRunDependency('snack-storage');
  });
  // The game calls this after each save; writes are coalesced while one is under way.
  var busy = false, again = false;
  Module.snackPersist = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('Save not written to the browser storage: ' + err);
      else console.log('Page: save stored');
      if (again) { again = false; Module.snackPersist(); }
    });
  };
});
