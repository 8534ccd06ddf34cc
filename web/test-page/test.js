// The test page's part, run before start.js. Only the test site holds this page.
//   test.html?size=WxH&seed=N  a virtual clock and a stage of the given size (device pixels, at
//                              most 4096 each), driven by the script driver's commands through
//                              window.grammatica.script(text);
//   test.html?live&measure     the app as the site runs it, on the real clock, each frame's cost
//                              kept in Module.frames.
(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (!params.has('live')) {
    var size = (params.get('size') || '1080x1920').split('x').map(function (n) {
      return Math.min(4096, Math.max(1, Math.floor(Number(n)) || 1));
    });
    args = ['--test', '--size', String(size[0]), String(size[1] || size[0])];
  }
  if (params.has('seed')) args.push('--seed', String(Math.floor(Number(params.get('seed'))) || 0));
  if (params.has('measure')) args.push('--measure');

  window.grammaticaTestPage = {
    args: args,
    started: function (Module) {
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
})();
