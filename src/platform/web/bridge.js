// The browser backend's calls into CanvasKit and the page, made from C++ (CanvasKitBridge.h).
// CanvasKit is loaded by the page before the app starts and handed over as Module.CK. Objects
// that live across calls (paragraphs, pictures, paths being built) are kept in a table and
// named to C++ by a whole number; C++ frees each one it made.
mergeInto(LibraryManager.library, {
  $GK: {
    ck: null,
    canvas: null,
    surface: null,
    fill: null,
    stroke: null,
    objects: [null],
    freeIds: [],
    fonts: null,
    // For each family, its first face (to tell which characters it has) and its line height.
    faces: {},
    builder: null,
    recorder: null,
    // Paragraphs are laid out this many times larger and drawn scaled back: the layout rounds
    // each line's height to a whole unit, which at this scale is a sixteenth of a pixel.
    K: 16,
    // The history: whether the app's entry stands above the page's, and whether the app left.
    guarded: false,
    leaving: false,
    keep: function(o) {
      var id = GK.freeIds.length ? GK.freeIds.pop() : GK.objects.length;
      GK.objects[id] = o;
      return id;
    },
    get: function(id) { return GK.objects[id]; },
    drop: function(id) {
      var o = GK.objects[id];
      if (o && o.delete) o.delete();
      GK.objects[id] = null;
      if (id > 0) GK.freeIds.push(id);
    },
    color: function(rgb, alpha) {
      return GK.ck.Color(((rgb >> 16) & 255), ((rgb >> 8) & 255), (rgb & 255), alpha);
    },
  },

  gk_init__deps: ['$GK'],
  gk_init: function() {
    GK.ck = Module.CK;
    GK.fill = new GK.ck.Paint();
    GK.fill.setAntiAlias(true);
    GK.fill.setStyle(GK.ck.PaintStyle.Fill);
    GK.stroke = new GK.ck.Paint();
    GK.stroke.setAntiAlias(true);
    GK.stroke.setStyle(GK.ck.PaintStyle.Stroke);
    GK.fonts = GK.ck.TypefaceFontProvider.Make();
    return 1;
  },

  // --- the page's canvas ---
  gk_surface_make__deps: ['$GK'],
  gk_surface_make: function(width, height) {
    var el = document.getElementById('stage');
    if (el.width !== width || el.height !== height) {
      el.width = width;
      el.height = height;
    }
    if (GK.surface) GK.surface.delete();
    GK.surface = GK.ck.MakeWebGLCanvasSurface(el) || GK.ck.MakeSWCanvasSurface(el);
    GK.canvas = GK.surface ? GK.surface.getCanvas() : null;
    return GK.canvas ? 1 : 0;
  },
  gk_surface_flush__deps: ['$GK'],
  gk_surface_flush: function() {
    if (GK.surface) GK.surface.flush();
  },
  // The time each frame shown reached the canvas, and what drawing it cost, for the page's
  // measurements (the first thousand frames).
  gk_frame_shown: function(costMs, nodes) {
    var f = Module.frames || (Module.frames = []);
    if (f.length < 1000) f.push({at: performance.now(), cost: costMs, nodes: nodes});
  },
  // The page's CSS size of the stage and its device pixel ratio, into out[0..2].
  gk_viewport__deps: ['$GK'],
  gk_viewport: function(out) {
    var vv = window.visualViewport;
    HEAPF64[(out >> 3)] = window.innerWidth;
    HEAPF64[(out >> 3) + 1] = window.innerHeight;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
    // What the on-screen keyboard covers: the layout viewport's bottom that the visual one
    // does not show.
    HEAPF64[(out >> 3) + 3] = vv ? Math.max(0, window.innerHeight - vv.height - vv.offsetTop) : 0;
  },

  // --- drawing state ---
  gk_save__deps: ['$GK'],
  gk_save: function() { GK.canvas.save(); },
  gk_restore__deps: ['$GK'],
  gk_restore: function() { GK.canvas.restore(); },
  gk_concat__deps: ['$GK'],
  gk_concat: function(sx, sy, tx, ty) { GK.canvas.concat([sx, 0, tx, 0, sy, ty, 0, 0, 1]); },
  gk_concat_affine__deps: ['$GK'],
  gk_concat_affine: function(a, b, c, d, e, f) { GK.canvas.concat([a, c, e, b, d, f, 0, 0, 1]); },
  gk_clip_rect__deps: ['$GK'],
  gk_clip_rect: function(x, y, w, h) {
    GK.canvas.clipRect(GK.ck.XYWHRect(x, y, w, h), GK.ck.ClipOp.Intersect, true);
  },
  // Everything drawn until the matching gk_end_layer is composited at the opacity.
  gk_begin_layer__deps: ['$GK'],
  gk_begin_layer: function(alpha) {
    var p = new GK.ck.Paint();
    p.setAlphaf(alpha);
    GK.canvas.saveLayer(p, null);
    p.delete();
  },
  gk_end_layer__deps: ['$GK'],
  gk_end_layer: function() { GK.canvas.restore(); },
  gk_clear__deps: ['$GK'],
  gk_clear: function(rgb) { GK.canvas.clear(GK.color(rgb, 1)); },

  // --- shapes: kind 0 rect, 1 round rect, 2 oval ---
  gk_shape__deps: ['$GK'],
  gk_shape: function(kind, x, y, w, h, rx, ry, fill, fillRgb, fillAlpha, stroke, strokeRgb, strokeAlpha,
                     thickness) {
    var ck = GK.ck, c = GK.canvas, r = ck.XYWHRect(x, y, w, h);
    var paints = [];
    if (fill) {
      GK.fill.setColor(GK.color(fillRgb, fillAlpha));
      paints.push(GK.fill);
    }
    if (stroke) {
      GK.stroke.setColor(GK.color(strokeRgb, strokeAlpha));
      GK.stroke.setStrokeWidth(thickness);
      GK.stroke.setStrokeCap(ck.StrokeCap.Round);
      GK.stroke.setStrokeJoin(ck.StrokeJoin.Round);
      paints.push(GK.stroke);
    }
    for (var i = 0; i < paints.length; i++) {
      if (kind === 0) c.drawRect(r, paints[i]);
      else if (kind === 1) c.drawRRect(ck.RRectXY(r, rx, ry), paints[i]);
      else c.drawOval(r, paints[i]);
    }
  },
  // A line through points (xs, ys: count doubles each), stroked.
  gk_polyline__deps: ['$GK'],
  gk_polyline: function(points, count, rgb, alpha, thickness) {
    if (count < 2) return;
    var b = new GK.ck.PathBuilder(), base = points >> 3;
    b.moveTo(HEAPF64[base], HEAPF64[base + 1]);
    for (var i = 1; i < count; i++) b.lineTo(HEAPF64[base + 2 * i], HEAPF64[base + 2 * i + 1]);
    var p = b.detachAndDelete();
    GK.stroke.setColor(GK.color(rgb, alpha));
    GK.stroke.setStrokeWidth(thickness);
    GK.stroke.setStrokeCap(GK.ck.StrokeCap.Round);
    GK.stroke.setStrokeJoin(GK.ck.StrokeJoin.Round);
    GK.canvas.drawPath(p, GK.stroke);
    p.delete();
  },
  gk_shadow__deps: ['$GK'],
  gk_shadow: function(x, y, w, h, rgb, alpha, sigma) {
    var p = new GK.ck.Paint();
    p.setAntiAlias(true);
    p.setColor(GK.color(rgb, alpha));
    if (sigma > 0) p.setMaskFilter(GK.ck.MaskFilter.MakeBlur(GK.ck.BlurStyle.Normal, sigma, true));
    GK.canvas.drawRect(GK.ck.XYWHRect(x, y, w, h), p);
    p.delete();
  },

  // --- paths, for the artwork ---
  gk_path_begin__deps: ['$GK'],
  gk_path_begin: function(evenOdd) {
    var b = new GK.ck.PathBuilder();
    b.setFillType(evenOdd ? GK.ck.FillType.EvenOdd : GK.ck.FillType.Winding);
    return GK.keep(b);
  },
  gk_path_move__deps: ['$GK'],
  gk_path_move: function(id, x, y) { GK.get(id).moveTo(x, y); },
  gk_path_line__deps: ['$GK'],
  gk_path_line: function(id, x, y) { GK.get(id).lineTo(x, y); },
  gk_path_cubic__deps: ['$GK'],
  gk_path_cubic: function(id, x1, y1, x2, y2, x, y) { GK.get(id).cubicTo(x1, y1, x2, y2, x, y); },
  gk_path_quad__deps: ['$GK'],
  gk_path_quad: function(id, x1, y1, x, y) { GK.get(id).quadTo(x1, y1, x, y); },
  gk_path_close__deps: ['$GK'],
  gk_path_close: function(id) { GK.get(id).close(); },
  // cap, join: 0 butt/miter, 1 round, 2 square/bevel.
  gk_path_draw__deps: ['$GK'],
  gk_path_draw: function(id, a, b, c, d, tx, ty, fill, fillRgb, fillAlpha, stroke, strokeRgb, strokeAlpha,
                         width, cap, join) {
    var ck = GK.ck, canvas = GK.canvas, path = GK.get(id).snapshot();
    canvas.save();
    canvas.concat([a, c, tx, b, d, ty, 0, 0, 1]);
    if (fill) {
      GK.fill.setColor(GK.color(fillRgb, fillAlpha));
      canvas.drawPath(path, GK.fill);
    }
    if (stroke) {
      GK.stroke.setColor(GK.color(strokeRgb, strokeAlpha));
      GK.stroke.setStrokeWidth(width);
      GK.stroke.setStrokeCap([ck.StrokeCap.Butt, ck.StrokeCap.Round, ck.StrokeCap.Square][cap] || ck.StrokeCap.Butt);
      GK.stroke.setStrokeJoin([ck.StrokeJoin.Miter, ck.StrokeJoin.Round, ck.StrokeJoin.Bevel][join] || ck.StrokeJoin.Miter);
      canvas.drawPath(path, GK.stroke);
    }
    canvas.restore();
    path.delete();
  },
  gk_free__deps: ['$GK'],
  gk_free: function(id) { GK.drop(id); },

  // --- recorded pictures (an artwork symbol is recorded once, drawn many times) ---
  gk_record_begin__deps: ['$GK'],
  gk_record_begin: function(x, y, w, h) {
    GK.recorder = new GK.ck.PictureRecorder();
    GK.outer = GK.canvas;
    GK.canvas = GK.recorder.beginRecording(GK.ck.XYWHRect(x, y, w, h));
  },
  gk_record_end__deps: ['$GK'],
  gk_record_end: function() {
    var pic = GK.recorder.finishRecordingAsPicture();
    GK.recorder.delete();
    GK.recorder = null;
    GK.canvas = GK.outer;
    return GK.keep(pic);
  },
  gk_picture_draw__deps: ['$GK'],
  gk_picture_draw: function(id) { GK.canvas.drawPicture(GK.get(id)); },

  // --- fonts ---
  gk_font_add__deps: ['$GK'],
  gk_font_add: function(data, size, family, lineHeight) {
    var bytes = HEAPU8.slice(data, data + size), name = UTF8ToString(family);
    GK.fonts.registerFont(bytes.buffer, name);
    if (!GK.faces[name])
      GK.faces[name] = {face: GK.ck.Typeface.MakeFreeTypeFaceFromData(bytes.buffer), lineHeight: lineHeight, has: {}};
  },

  // --- paragraphs: begin, runs, end gives a paragraph laid out at a width ---
  gk_para_begin__deps: ['$GK'],
  // The paragraph's own style is what an empty paragraph, or the empty line after a last line
  // end, is measured in.
  gk_para_begin: function(align, family, size, lineHeight, bold, italic) {
    var ck = GK.ck;
    var aligns = [ck.TextAlign.Left, ck.TextAlign.Center, ck.TextAlign.Right, ck.TextAlign.Justify];
    var style = new ck.ParagraphStyle({
      textAlign: aligns[align] || ck.TextAlign.Left,
      textStyle: {
        fontFamilies: [UTF8ToString(family), 'SegoeUI'],
        fontSize: size * GK.K,
        heightMultiplier: lineHeight,
        halfLeading: true,
        color: ck.BLACK,
        fontStyle: {
          weight: bold ? ck.FontWeight.Bold : ck.FontWeight.Normal,
          slant: italic ? ck.FontSlant.Italic : ck.FontSlant.Upright,
        },
      },
      applyRoundingHack: false,
    });
    GK.builder = ck.ParagraphBuilder.MakeFromFontProvider(style, GK.fonts);
  },
  gk_para_run__deps: ['$GK'],
  // lineHeight: the line's height per unit of size, as the desktop's layout has it for the face.
  // Characters the face lacks come from the phonetic face, with that face's line height, as the
  // desktop's layout takes them (a line holding one is as tall as that face's lines).
  gk_para_run: function(text, family, size, lineHeight, rgb, bold, italic, underline) {
    var ck = GK.ck, name = UTF8ToString(family), fallback = 'TesaPhon\u00e9tique';
    var face = GK.faces[name], spare = GK.faces[fallback];
    function style(families, height) {
      return new ck.TextStyle({
        fontFamilies: families,
        fontSize: size * GK.K,
        heightMultiplier: height,
        halfLeading: true,
        color: GK.color(rgb, 1),
        fontStyle: {
          weight: bold ? ck.FontWeight.Bold : ck.FontWeight.Normal,
          slant: italic ? ck.FontSlant.Italic : ck.FontSlant.Upright,
        },
        decoration: underline ? ck.UnderlineDecoration : ck.NoDecoration,
        decorationThickness: 1,
      });
    }
    function has(ch) {
      if (!face || !face.face || ch === '\n' || ch === ' ' || ch === '\u00a0') return true;
      var known = face.has[ch];
      if (known === undefined) known = face.has[ch] = face.face.getGlyphIDs(ch)[0] !== 0;
      return known;
    }
    var s = UTF8ToString(text), chars = Array.from(s), i = 0;
    while (i < chars.length) {
      var own = has(chars[i]), j = i + 1;
      while (j < chars.length && has(chars[j]) === own) j++;
      var piece = chars.slice(i, j).join('');
      if (own || !spare) GK.builder.pushStyle(style([name, 'SegoeUI', fallback], lineHeight));
      else GK.builder.pushStyle(style([fallback, name], spare.lineHeight));
      GK.builder.addText(piece);
      GK.builder.pop();
      i = j;
    }
  },
  gk_para_run_spaced__deps: ['$GK'],
  gk_para_run_spaced: function(text, family, size, lineHeight, rgb, alpha, bold, italic, spacing) {
    var ck = GK.ck;
    GK.builder.pushStyle(new ck.TextStyle({
      fontFamilies: [UTF8ToString(family), 'SegoeUI'],
      fontSize: size * GK.K,
      heightMultiplier: lineHeight,
      halfLeading: true,
      letterSpacing: spacing * GK.K,
      color: GK.color(rgb, alpha),
      fontStyle: {
        weight: bold ? ck.FontWeight.Bold : ck.FontWeight.Normal,
        slant: italic ? ck.FontSlant.Italic : ck.FontSlant.Upright,
      },
    }));
    GK.builder.addText(UTF8ToString(text));
    GK.builder.pop();
  },
  gk_para_baseline__deps: ['$GK'],
  gk_para_baseline: function(id) { return GK.get(id).getAlphabeticBaseline() / GK.K; },
  gk_para_end__deps: ['$GK'],
  gk_para_end: function() {
    var p = GK.builder.build();
    GK.builder.delete();
    GK.builder = null;
    return GK.keep(p);
  },
  gk_para_layout__deps: ['$GK'],
  gk_para_layout: function(id, width) { GK.get(id).layout(width * GK.K); },
  // Into out: the longest line, the height, the number of lines, the max intrinsic width.
  gk_para_metrics__deps: ['$GK'],
  gk_para_metrics: function(id, out) {
    var p = GK.get(id), base = out >> 3;
    HEAPF64[base] = p.getLongestLine() / GK.K;
    HEAPF64[base + 1] = p.getHeight() / GK.K;
    HEAPF64[base + 2] = p.getLineMetrics().length;
    HEAPF64[base + 3] = p.getMaxIntrinsicWidth() / GK.K;
  },
  // The boxes of the UTF-16 range [start, end): the first one into out (x, y, w, h); 0 if none.
  gk_para_rect__deps: ['$GK'],
  gk_para_rect: function(id, start, end, out) {
    var ck = GK.ck;
    var rects = GK.get(id).getRectsForRange(start, end, ck.RectHeightStyle.Max, ck.RectWidthStyle.Tight);
    if (!rects.length) return 0;
    var r = rects[0].rect || rects[0], base = out >> 3, k = GK.K;
    HEAPF64[base] = r[0] / k;
    HEAPF64[base + 1] = r[1] / k;
    HEAPF64[base + 2] = (r[2] - r[0]) / k;
    HEAPF64[base + 3] = (r[3] - r[1]) / k;
    return 1;
  },
  // The line of a UTF-16 index (-1 when none), and its top and height into out.
  gk_para_line_of__deps: ['$GK'],
  gk_para_line_of: function(id, index, out) {
    var lines = GK.get(id).getLineMetrics(), base = out >> 3;
    for (var i = 0; i < lines.length; i++) {
      var l = lines[i];
      if (index < l.endIncludingNewline || i === lines.length - 1) {
        var top = l.baseline - l.ascent, k = GK.K;
        HEAPF64[base] = l.left / k;
        HEAPF64[base + 1] = top / k;
        HEAPF64[base + 2] = l.height / k;
        HEAPF64[base + 3] = (l.left + l.width) / k;
        return i;
      }
    }
    return -1;
  },
  gk_para_hit__deps: ['$GK'],
  gk_para_hit: function(id, x, y) {
    var pos = GK.get(id).getGlyphPositionAtCoordinate(x * GK.K, y * GK.K);
    return pos.pos;
  },
  gk_para_draw__deps: ['$GK'],
  gk_para_draw: function(id, x, y) {
    var c = GK.canvas, k = GK.K;
    c.save();
    c.scale(1 / k, 1 / k);
    c.drawParagraph(GK.get(id), x * k, y * k);
    c.restore();
  },

  // --- case mapping, as the browser does it (full mapping, no locale) ---
  gk_case_map: function(text, upper) {
    var s = UTF8ToString(text);
    var m = upper ? s.toUpperCase() : s.toLowerCase();
    var n = lengthBytesUTF8(m) + 1;
    var out = _malloc(n);
    stringToUTF8(m, out, n);
    return out;
  },

  // --- the page ---
  gk_open_url: function(url) { window.open(UTF8ToString(url), '_blank', 'noopener'); },
  gk_text_input: function(on) {
    var input = document.getElementById('typing');
    if (!input) return;
    if (on) {
      input.value = '';
      input.focus({preventScroll: true});
    } else {
      input.blur();
    }
  },
  gk_cursor: function(kind) {
    var el = document.getElementById('stage');
    el.style.cursor = ['default', 'pointer', 'text'][kind] || 'default';
  },
  // A PNG of the page's canvas, written into the file system at path.
  gk_write_png: function(path) {
    var el = document.getElementById('stage');
    var url = el.toDataURL('image/png');
    var bin = atob(url.substring(url.indexOf(',') + 1));
    var bytes = new Uint8Array(bin.length);
    for (var i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
    try {
      FS.writeFile(UTF8ToString(path), bytes);
      return 1;
    } catch (e) {
      return 0;
    }
  },
});

mergeInto(LibraryManager.library, {
  // The page's input to the app: pointer (mouse and touch alike), wheel, keys, typed text,
  // visibility and the back gesture.
  gk_listen__deps: ['$GK'],
  gk_listen: function(testMode) {
    var canvas = document.getElementById('stage');
    var input = document.getElementById('typing');
    var primary = null;
    function at(e) {
      var r = canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    }
    function pointer(kind) {
      return function(e) {
        if (kind === 0) {
          if (primary !== null) return;
          primary = e.pointerId;
          try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        } else if (e.pointerId !== primary) {
          return;
        }
        var p = at(e);
        Module._web_pointer(kind, p[0], p[1]);
        if (kind >= 2) primary = null;
        // The page makes nothing of the finger itself: no focus moves to the canvas (which would
        // take it from the typing box), no mouse events follow a touch.
        if (kind === 0) e.preventDefault();
      };
    }
    canvas.addEventListener('mousedown', function(e) { e.preventDefault(); });
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    canvas.addEventListener('pointercancel', pointer(3));
    canvas.addEventListener('wheel', function(e) {
      var p = at(e);
      var lines = e.deltaMode === 1 ? e.deltaY : e.deltaY / 40;
      Module._web_wheel(p[0], p[1], -lines);
      e.preventDefault();
    }, {passive: false});
    // The keys the app uses, by their names in the page (KeyboardEvent.key); the host maps them.
    var used = {Escape: 1, Backspace: 1, Delete: 1, Enter: 1, Home: 1, End: 1, ArrowLeft: 1, ArrowRight: 1,
                ArrowUp: 1, ArrowDown: 1, Tab: 1};
    function key(name) {
      var n = lengthBytesUTF8(name) + 1, p = _malloc(n);
      stringToUTF8(name, p, n);
      Module._web_key(p);
      _free(p);
    }
    document.addEventListener('keydown', function(e) {
      var name = e.key === 'Tab' && e.shiftKey ? 'ShiftTab' : e.key;
      if (e.key === ' ' && document.activeElement !== input) name = 'Space';
      if (!used.hasOwnProperty(e.key) && name !== 'Space') return;
      key(name);
      if (e.key !== 'Escape') e.preventDefault();
    });
    if (input) {
      // What the keyboard typed goes to the app and the box is emptied again, except while an
      // input method composes a word: the word goes once it is done.
      var composing = false;
      function typed() {
        if (composing || !input.value) return;
        var v = input.value;
        input.value = '';
        var n = lengthBytesUTF8(v) + 1, p = _malloc(n);
        stringToUTF8(v, p, n);
        Module._web_text(p);
        _free(p);
      }
      input.addEventListener('compositionstart', function() { composing = true; });
      input.addEventListener('compositionend', function() {
        composing = false;
        typed();
      });
      input.addEventListener('input', typed);
      // A phone's keyboard deletes without a key event: the deletion is the app's backspace.
      input.addEventListener('beforeinput', function(e) {
        if (!composing && e.inputType === 'deleteContentBackward' && !input.value) {
          e.preventDefault();
          key('Backspace');
        }
      });
    }
    document.addEventListener('visibilitychange', function() {
      Module._web_visible(document.visibilityState === 'visible' ? 1 : 0);
    });
    if (!testMode) {
      // The phone's back gesture is the app's back key, which goes back one screen: one entry of
      // the history stands above the page's own, and going back from it is the key. Where the app
      // stays (it went back a screen), the entry is put back for the next gesture; where the key
      // left it (from the theme menu), the page's own entry is left too, by gk_go_back.
      GK.guard = function() {
        history.pushState({grammatica: true}, '');
        GK.guarded = true;
      };
      GK.guard();
      window.addEventListener('popstate', function() {
        GK.guarded = false;
        key('Back');
        if (!GK.leaving) GK.guard();
      });
    }
  },
  gk_go_back__deps: ['$GK'],
  gk_go_back: function() {
    // Past the app's entry, when it is still there, and the page's own.
    GK.leaving = true;
    history.go(GK.guarded ? -2 : -1);
  },
});
