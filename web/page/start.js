// Starts the app in the page: CanvasKit first, then the app's program, which takes it over.
// "?test" opens the test page: a virtual clock and a stage of the given size (size=WxH), driven
// by the script driver's commands through window.grammatica.script(text).
(function () {
  var params = new URLSearchParams(location.search);
  var test = params.has('test');
  var args = [];
  if (test) {
    var size = (params.get('size') || '1080x1920').split('x');
    args = ['--test', '--size', size[0], size[1]];
  }
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('measure')) args.push('--measure');

  window.Module = {
    noInitialRun: true,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onRuntimeInitialized: function () {
      Module.callMain(args);
      window.grammatica = {
        ready: true,
        script: function (text) {
          var n = Module.lengthBytesUTF8(text) + 1, p = Module._malloc(n);
          Module.stringToUTF8(text, p, n);
          var out = Module._web_script(p);
          Module._free(p);
          var s = Module.UTF8ToString(out);
          Module._free(out);
          return s;
        },
        file: function (path) { return Module.FS.readFile(path); },
        dump: function () {
          var out = Module._web_dump();
          var s = Module.UTF8ToString(out);
          Module._free(out);
          return JSON.parse(s);
        },
      };
    },
  };

  CanvasKitInit({ locateFile: function (f) { return f; } }).then(function (ck) {
    Module.CK = ck;
    var s = document.createElement('script');
    s.src = 'grammatica.js';
    document.body.appendChild(s);
  });

  if ('serviceWorker' in navigator && !test) navigator.serviceWorker.register('sw.js').catch(function () {});
})();
