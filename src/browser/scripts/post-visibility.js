// Every post's body is a paragraph; off-screen ones keep the height they last had, or a guess
// until they are first drawn, and no width of their own (one kept from an earlier zoom would
// leave an empty area to scroll sideways), so a page of thousands of posts is laid out in a few cheap passes.
// Laying a body out apart from the page also clips what overflows it, so a body is as wide as
// its widest line that cannot wrap (never narrower than the page), and the page scrolls sideways
// to it. Added from the application's world, the rule leaves the page's text untouched.
const sheet = new CSSStyleSheet();
sheet.replaceSync('p{content-visibility:auto;contain-intrinsic-size:0 auto 120px;' +
                  'width:fit-content;min-width:100%}');
document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
