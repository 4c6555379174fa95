/*
 * A text of one's own in the line ends the pager reads: the samples' CR LF. A text written on
 * Linux or a Mac ends its lines with LF alone (old Macs: CR alone); the pager would show it as one
 * long line. A plain script; on window.talvexLineEnds:
 *   crlfLineEnds(bytes)  bytes (a Uint8Array) with every LF, lone CR and CR LF made CR LF:
 *                        { bytes, converted }, converted true when any line end changed
 */
(function () {
  'use strict';

  var CR = 13;
  var LF = 10;

  function crlfLineEnds(bytes) {
    var lineEnds = 0;  // how many line ends are not CR LF yet
    for (var i = 0; i < bytes.length; ++i) {
      if (bytes[i] === LF && (i === 0 || bytes[i - 1] !== CR)) ++lineEnds;
      if (bytes[i] === CR && bytes[i + 1] !== LF) ++lineEnds;
    }
    if (lineEnds === 0) return { bytes: bytes, converted: false };
    var out = new Uint8Array(bytes.length + lineEnds);
    var at = 0;
    for (var j = 0; j < bytes.length; ++j) {
      var byte = bytes[j];
      if (byte === CR) {
        out[at++] = CR;
        out[at++] = LF;
        if (bytes[j + 1] === LF) ++j;
      } else if (byte === LF) {
        out[at++] = CR;
        out[at++] = LF;
      } else {
        out[at++] = byte;
      }
    }
    return { bytes: out, converted: true };
  }

  window.talvexLineEnds = { crlfLineEnds: crlfLineEnds };
})();
