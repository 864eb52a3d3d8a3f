// Loaded before the page's script in the benchmark's copy of the page: the
// page's own clock, from the navigation's start, when the form is ready
// (shown, the fonts loaded, Edit1 taking the focus; a page in the background
// gets no focus events), the same way in every engine.
(function () {
  var focus = HTMLElement.prototype.focus;
  HTMLElement.prototype.focus = function () {
    focus.apply(this, arguments);
    var form = document.getElementById('Form1');
    if (this.id == 'Edit1' && window.readyAt === undefined && document.fonts.status == 'loaded' &&
        form && !form.hidden)
      window.readyAt = performance.now();
  };
})();
