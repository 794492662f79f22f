// Text as the reader's tools compare it: finding a word, hiding a name or a word.

// Upper and lower case, full- and half-width letters, digits, signs and katakana fold to one
// form, a code unit for a code unit, so that places in the folded text are places in the page's.
const halfWidthKana = '。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフ' +
                      'ヘホマミムメモヤユヨラリルレロワン゛゜';
const fold = text => text.replace(/\u0130/g, 'i').toLowerCase().replace(
    /[\u3000\uFF01-\uFF5E\uFF61-\uFF9F]/g,
    c => c === '\u3000'  ? ' '
         : c < '\uFF61' ? String.fromCharCode(c.charCodeAt(0) - 0xFEE0)
                        : halfWidthKana[c.charCodeAt(0) - 0xFF61]);
