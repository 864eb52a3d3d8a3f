// Loaded before the page's script in the benchmark's copy of the page: the
// page's own clock, from the navigation's start, when the form is ready
// (shown, the fonts loaded, Edit1 taking the focus; a page in the background
// gets no focus events), the same way in every engine; and when the start
// reached each of its steps: the module's compiling begun (the script fetched,
// parsed and run up to it) and ended, the font loaded, the decimal separator
// read (the first number format made).
(function () {
  var steps = window.startSteps = {};
  var reached = function (step) {
    if (steps[step] === undefined) steps[step] = performance.now();
  };
  var Module = WebAssembly.Module;
  WebAssembly.Module = function (bytes) {
    reached('compiling');
    var module = new Module(bytes);
    reached('compiled');
    return module;
  };
  WebAssembly.Module.prototype = Module.prototype;
  var load = FontFace.prototype.load;
  FontFace.prototype.load = function () {
    return load.apply(this, arguments).then(function (face) {
      reached('font');
      return face;
    });
  };
  var NumberFormat = Intl.NumberFormat;
  Intl.NumberFormat = function (locales, options) {
    var format = new NumberFormat(locales, options);
    reached('separator');
    return format;
  };
  var focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function () {
    focus.apply(this, arguments);
    var form = document.getElementById('Form1');
    if (this.id == 'Edit1' && window.readyAt === undefined && document.fonts.status == 'loaded' &&
        form && !form.hidden)
      window.readyAt = performance.now();
  };
})();
