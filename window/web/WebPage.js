// The page side of the web port: the DOM work behind WebPort.h's functions.
// Elements are numbered here and the C++ side holds the numbers; texts cross
// as UTF-8 and are set as text (textContent, value), never as markup.

var LibraryTrovaradiciPage = {
  // At the script's start: its own URL, and the bundled faces' loads begun,
  // so that the font arrives while the module compiles rather than after it.
  // The faces are declared only under the names they stand in for
  // (WebSetFontStandIn), the first name taking the face loaded here: one
  // declaration per name, each a request of its own in some browsers.
  $Page__postset: 'Page.script = typeof document != "undefined" && document.currentScript ? document.currentScript.src : "";' +
      'if (typeof FontFace != "undefined") Page.loadEarly();',
  $Page: {
    script: '',
    elements: [null],
    pending: '',
    // Handlers that call into the module, kept to be removed at the end.
    listeners: [],
    // Whether the page's key handler is installed.
    keys: false,
    // The live region of the announcements.
    announcement: null,
    // The error dialog last closed, until it leaves the page.
    closedDialog: null,
    // The page's own faces, bundled beside it, by family: source and descriptors.
    faces: {
      'Cantarell': [['url("Cantarell-Bold.woff2") format("woff2")', { weight: '700', style: 'normal' }]],
    },
    // The families that have the faces of a stand-in, and the faces' loads.
    standIns: {},
    loads: [],

    add: function(element) {
      Page.elements.push(element);
      return Page.elements.length - 1;
    },
    get: function(handle) {
      return Page.elements[handle];
    },
    listen: function(target, type, handler, capture) {
      target.addEventListener(type, handler, capture);
      Page.listeners.push([target, type, handler, capture]);
    },
    // A string for the C++ side: its UTF-8 length now, its bytes on WebTakePending.
    hand: function(text) {
      Page.pending = text;
      return lengthBytesUTF8(text);
    },
    cssColor: function(rgb) {
      return rgb < 0 ? '' : 'rgb(' + (rgb >> 16 & 255) + ',' + (rgb >> 8 & 255) + ',' + (rgb & 255) + ')';
    },
    cssFont: function(family, pixelSize, bold, italic) {
      return (italic ? 'italic ' : '') + (bold ? 'bold ' : '') + pixelSize + 'px "' +
          family.replace(/["\\]/g, '\\$&') + '"';
    },
    textField: function(element) {
      return element.tagName == 'INPUT';
    },
    // The focused element's number, 0 when it is none of ours.
    focused: function() {
      return Math.max(0, Page.elements.indexOf(document.activeElement));
    },
    // A language's decimal separator as Intl writes it (empty when it writes
    // none), kept by language: a page's first number format takes tens of
    // milliseconds in Chromium, which the start spends while the font arrives.
    separators: {},
    separatorOf: function(language) {
      if (!Object.prototype.hasOwnProperty.call(Page.separators, language)) {
        var separator = '';
        try {
          var parts = new Intl.NumberFormat(language).formatToParts(1.5);
          for (var i = 0; i < parts.length; ++i)
            if (parts[i].type == 'decimal') separator = parts[i].value;
        } catch (e) {
        }
        Page.separators[language] = separator;
      }
      return Page.separators[language];
    },
    // The faces of the page's families, loading under their own names and
    // not yet declared, by family.
    early: {},
    loadEarly: function() {
      Object.keys(Page.faces).forEach(function(bundled) {
        Page.early[bundled] = Page.faces[bundled].map(function(face) {
          var loading = new FontFace(bundled, face[0], face[1]);
          return [loading, loading.load().catch(function() {})];
        });
      });
    },
    // The faces of one of the page's families, declared under a family name;
    // the start waits for their loads to end, loaded or not.
    addFaces: function(family, bundled) {
      var early = Page.early[bundled];
      delete Page.early[bundled];
      Page.faces[bundled].forEach(function(face, i) {
        var declared = early ? early[i][0] : new FontFace(family, face[0], face[1]);
        declared.family = family;
        document.fonts.add(declared);
        Page.loads.push(early ? early[i][1] : declared.load().catch(function() {}));
      });
    },
  },

  WebTakePending__deps: ['$Page'],
  WebTakePending: function(buffer, size) {
    stringToUTF8(Page.pending, buffer, size);
    Page.pending = '';
  },

  WebScriptPath__deps: ['$Page'],
  WebScriptPath: function() {
    var path = Page.script;
    try {
      path = decodeURIComponent(new URL(Page.script).pathname);
    } catch (e) {
    }
    return Page.hand(path);
  },

  // The module's start waits for the page's faces, so that the form is drawn
  // in them from its first frame.
  WebStartWhenFontsReady__deps: ['$Page'],
  WebStartWhenFontsReady: function() {
    var start = function() { _WebStart(); };
    // While the font may still be arriving: the separator the start reads.
    Page.separatorOf(navigator.language);
    // ready: once no face is loading any more, so that the page's fonts are
    // all loaded when the form shows.
    Promise.all(Page.loads).then(function() { return document.fonts.ready; }).then(start, start);
  },

  // A font name drawn in one of the page's own families: its faces declared
  // under the name too, so that no font of the browser's system draws it.
  WebSetFontStandIn__deps: ['$Page'],
  WebSetFontStandIn: function(name, standIn) {
    name = UTF8ToString(name);
    standIn = UTF8ToString(standIn);
    if (Page.standIns[name] || !Page.faces[standIn]) return;
    Page.standIns[name] = true;
    Page.addFaces(name, standIn);
  },

  WebSetTitle: function(title) {
    document.title = UTF8ToString(title);
  },

  WebCreateElement__deps: ['$Page'],
  WebCreateElement: function(parent, tag) {
    var element = document.createElement(UTF8ToString(tag));
    (parent ? Page.get(parent) : document.body).appendChild(element);
    return Page.add(element);
  },

  WebRemoveElement__deps: ['$Page'],
  WebRemoveElement: function(handle) {
    var element = Page.get(handle);
    if (element) element.remove();
    Page.elements[handle] = null;
  },

  WebSetId__deps: ['$Page'],
  WebSetId: function(handle, id) {
    Page.get(handle).id = UTF8ToString(id);
  },

  WebSetAttribute__deps: ['$Page'],
  WebSetAttribute: function(handle, name, value) {
    Page.get(handle).setAttribute(UTF8ToString(name), UTF8ToString(value));
  },

  WebSetBounds__deps: ['$Page'],
  WebSetBounds: function(handle, left, top, width, height) {
    var style = Page.get(handle).style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  },

  WebSetFont__deps: ['$Page'],
  WebSetFont: function(handle, family, pixelSize, bold, italic, underline, strikeOut) {
    var style = Page.get(handle).style;
    style.font = Page.cssFont(UTF8ToString(family), pixelSize, bold, italic);
    style.textDecorationLine =
        (underline ? 'underline ' : '') + (strikeOut ? 'line-through' : '') || 'none';
  },

  // The page's own texts: the error dialog, the end line.
  WebSetPageFont__deps: ['$Page'],
  WebSetPageFont: function(family, pixelSize, bold, italic) {
    document.body.style.font = Page.cssFont(UTF8ToString(family), pixelSize, bold, italic);
  },

  WebSetColors__deps: ['$Page'],
  WebSetColors: function(handle, background, color) {
    var style = Page.get(handle).style;
    style.backgroundColor = Page.cssColor(background);
    style.color = Page.cssColor(color);
  },

  WebSetCursor__deps: ['$Page'],
  WebSetCursor: function(handle, css) {
    Page.get(handle).style.cursor = UTF8ToString(css);
  },

  WebSetText__deps: ['$Page'],
  WebSetText: function(handle, text) {
    var element = Page.get(handle);
    if (Page.textField(element))
      element.value = UTF8ToString(text);
    else
      element.textContent = UTF8ToString(text);
  },

  // The live region's text in a new paragraph each time: Orca drops a
  // text inserted into a live region twice running as a repeat, but reads a
  // new element added to it (as Firefox reports it), so the same result is
  // read again. The region is kept for the error dialog.
  WebAnnounce__deps: ['$Page'],
  WebAnnounce: function(handle, text) {
    Page.announcement = Page.get(handle);
    var line = document.createElement('p');
    line.textContent = UTF8ToString(text);
    Page.announcement.replaceChildren(line);
  },

  WebText__deps: ['$Page'],
  WebText: function(handle) {
    return Page.hand(Page.get(handle).value);
  },

  WebSetSize__deps: ['$Page'],
  WebSetSize: function(handle, width, height) {
    var style = Page.get(handle).style;
    style.width = width + 'px';
    style.height = height + 'px';
  },

  WebSetShown__deps: ['$Page'],
  WebSetShown: function(handle, shown) {
    Page.get(handle).hidden = !shown;
  },

  // The focus without selecting anything: the caret at the end of a box's text.
  WebFocus__deps: ['$Page'],
  WebFocus: function(handle) {
    var element = Page.get(handle);
    element.focus();
    if (Page.textField(element))
      element.setSelectionRange(element.value.length, element.value.length);
  },

  WebSelectAll__deps: ['$Page'],
  WebSelectAll: function(handle) {
    Page.get(handle).select();
  },

  WebActiveElement__deps: ['$Page'],
  WebActiveElement: function() {
    return Page.focused();
  },

  WebOnClick__deps: ['$Page'],
  WebOnClick: function(handle, button) {
    Page.get(handle).addEventListener('click', function() { _WebClicked(button); });
  },

  // Tab, Shift+Tab, Enter, Space and Esc, from wherever the focus is, go to
  // the form (WebKeyPressed: the Key's value), which decides what they do;
  // the browser does nothing more with those it takes (a button whose Space
  // press was taken does not click on its release). While the error dialog is
  // open its keys are the browser's.
  WebListenKeys__deps: ['$Page'],
  WebListenKeys: function(form) {
    if (Page.keys) return;
    Page.keys = true;
    var keys = {'Tab': 0, 'Enter': 2, ' ': 3, 'Escape': 4};
    Page.listen(document, 'keydown', function(event) {
      var key = keys[event.key];
      if (key === undefined || event.altKey || event.ctrlKey || event.metaKey ||
          event.isComposing || document.querySelector('dialog[open]'))
        return;
      if (key == 0 && event.shiftKey) key = 1;
      if (_WebKeyPressed(form, key, Page.focused())) event.preventDefault();
    }, true);
  },

  WebListenLanguageChange__deps: ['$Page'],
  WebListenLanguageChange: function() {
    Page.listen(window, 'languagechange', function() { _WebLanguageChanged(); });
  },

  WebStopListening__deps: ['$Page'],
  WebStopListening: function() {
    Page.listeners.forEach(function(entry) {
      entry[0].removeEventListener(entry[1], entry[2], entry[3]);
    });
    Page.listeners = [];
    Page.keys = false;
  },

  // The quit request: a task after the events already queued.
  WebPostQuit: function() {
    setTimeout(function() { _WebQuit(); }, 0);
  },

  // After the program's end: the page closes where the browser lets it, and
  // otherwise says that the program has ended.
  WebShowEnded__deps: ['$Page'],
  WebShowEnded: function(text) {
    var line = UTF8ToString(text);
    Page.elements = [null];
    window.close();
    var ended = document.createElement('p');
    ended.id = 'Ended';
    ended.textContent = line;
    document.body.appendChild(ended);
  },

  WebButtonFaceColor: function() {
    var probe = document.createElement('div');
    probe.style.backgroundColor = 'ButtonFace';
    document.body.appendChild(probe);
    var rgb = getComputedStyle(probe).backgroundColor.match(/\d+/g) || [240, 240, 240];
    probe.remove();
    return (rgb[0] << 16) | (rgb[1] << 8) | (rgb[2] & 255);
  },

  // The browser's language's decimal separator as Intl writes it (empty when
  // it writes none).
  WebDecimalSeparator__deps: ['$Page'],
  WebDecimalSeparator: function() {
    return Page.hand(Page.separatorOf(navigator.language));
  },

  WebLowerCase__deps: ['$Page'],
  WebLowerCase: function(text) {
    return Page.hand(UTF8ToString(text).toLowerCase());
  },

  // A cursor drawn from its art ('X' black, '.' white, ' ' clear) as an SVG
  // image, a rectangle for each run of one color in a row.
  WebCursorImage__deps: ['$Page'],
  WebCursorImage: function(rows, count) {
    var shapes = '';
    for (var y = 0; y < count; ++y) {
      var row = UTF8ToString(HEAP32[(rows >> 2) + y]);
      for (var x = 0; x < row.length;) {
        var end = x;
        while (end < row.length && row[end] == row[x]) ++end;
        if (row[x] != ' ')
          shapes += '<rect x="' + x + '" y="' + y + '" width="' + (end - x) + '" height="1" fill="' +
              (row[x] == 'X' ? '#000' : '#fff') + '"/>';
        x = end;
      }
    }
    var svg = '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" ' +
        'shape-rendering="crispEdges">' + shapes + '</svg>';
    return Page.hand('data:image/svg+xml,' + encodeURIComponent(svg));
  },

  // The error dialog: modal, so the rest of the page is inert; once it is
  // closed the program is told (WebStopMessageClosed), and gives the focus back.
  WebShowStopMessage__deps: ['$Page'],
  WebShowStopMessage: function(caption, text) {
    if (Page.closedDialog) Page.closedDialog.remove();
    var dialog = document.createElement('dialog');
    dialog.className = 'stop';
    dialog.setAttribute('role', 'alertdialog');
    var title = document.createElement('h1');
    title.id = 'StopCaption';
    title.textContent = UTF8ToString(caption);
    var message = document.createElement('p');
    message.id = 'StopText';
    message.textContent = UTF8ToString(text);
    dialog.setAttribute('aria-labelledby', title.id);
    dialog.setAttribute('aria-describedby', message.id);
    var svg = 'http://www.w3.org/2000/svg';
    var icon = document.createElementNS(svg, 'svg');
    icon.setAttribute('class', 'stop-icon');
    icon.setAttribute('viewBox', '0 0 32 32');
    // The stop icon says what the dialog's own role says: nothing to read.
    icon.setAttribute('aria-hidden', 'true');
    var circle = document.createElementNS(svg, 'circle');
    circle.setAttribute('cx', '16');
    circle.setAttribute('cy', '16');
    circle.setAttribute('r', '15');
    circle.setAttribute('fill', '#d00');
    var cross = document.createElementNS(svg, 'path');
    cross.setAttribute('d', 'M10 10L22 22M22 10L10 22');
    cross.setAttribute('stroke', '#fff');
    cross.setAttribute('stroke-width', '3.5');
    icon.appendChild(circle);
    icon.appendChild(cross);
    var ok = document.createElement('button');
    ok.textContent = 'OK';
    // The last announcement, behind the dialog while it is open, would come
    // back into the page with it and be read again as if new: it goes first.
    var forget = function() {
      if (Page.announcement) Page.announcement.textContent = '';
    };
    dialog.addEventListener('cancel', forget);
    ok.addEventListener('click', function() {
      forget();
      dialog.close();
    });
    // Closed, it stays in the accessibility tree, undrawn and out of reach,
    // for a while after the focus has gone back: a screen reader whose place
    // was its OK (Orca with Chromium) finds that place still there when the
    // focus event comes, and reads the focused control instead of moving to
    // it without a word.
    dialog.addEventListener('close', function() {
      _WebStopMessageClosed();
      dialog.classList.add('closed');
      Page.closedDialog = dialog;
      setTimeout(function() { dialog.remove(); }, 2000);
    });
    var body = document.createElement('div');
    body.className = 'stop-body';
    body.appendChild(icon);
    body.appendChild(message);
    dialog.appendChild(title);
    dialog.appendChild(body);
    dialog.appendChild(ok);
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
  },
};

mergeInto(LibraryManager.library, LibraryTrovaradiciPage);
