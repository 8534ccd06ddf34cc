// Starts the app in the page: CanvasKit first, then the app's program, which takes it over.
// The page takes nothing from its address. The test page, which is not part of the site, runs
// test.js before this file: it names the program's arguments and what the tests reach.
(function () {
  var testPage = window.grammaticaTestPage;
  var args = testPage ? testPage.args : [];

  window.Module = {
    noInitialRun: true,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () {
      Module.callMain(args);
      if (testPage) testPage.started(Module);
    },
  };

  CanvasKitInit({ locateFile: function (f) { return f; } }).then(function (ck) {
    Module.CK = ck;
    var s = document.createElement('script');
    s.src = 'grammatica.js';
    document.body.appendChild(s);
  });

  if ('serviceWorker' in navigator && !testPage) navigator.serviceWorker.register('sw.js').catch(function () {});
})();
