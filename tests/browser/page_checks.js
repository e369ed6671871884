// Opens each page given in the system's headless Chromium, through
// puppeteer-core, at 1280 and 320 CSS px wide, and checks it as a reader
// would meet it: no violation of axe-core's WCAG 2.1 A and AA rules and
// best practices, nothing that scrolls sideways, no chart text under 9 px
// tall, and no two pieces of a chart's text overprinting each other.
// Prints one line per failure and exits 1 when there is any.
//
//   node page_checks.js CHROMIUM PAGE...
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');

const [browserPath, ...pages] = process.argv.slice(2);
const widths = [1280, 320];
const rules = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'];
const axeSource = require.resolve('axe-core/axe.min.js');

// What the page shows at its width: how far it scrolls sideways, the
// smallest chart text on screen, and the pairs of one chart's text whose
// boxes meet.
function measure() {
  const sideways = document.documentElement.scrollWidth - window.innerWidth;
  let smallest = Infinity;
  const overprints = [];
  for (const svg of document.querySelectorAll('svg')) {
    const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    const boxes = [];
    for (const text of svg.querySelectorAll('text')) {
      smallest = Math.min(smallest, parseFloat(getComputedStyle(text).fontSize) * scale);
      boxes.push([text.textContent, text.getBBox()]);
    }
    for (let i = 0; i < boxes.length; ++i) {
      for (let j = i + 1; j < boxes.length; ++j) {
        const [a, p] = boxes[i];
        const [b, q] = boxes[j];
        if (p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height &&
            q.y < p.y + p.height) {
          overprints.push(`${svg.querySelector('title').textContent}: "${a}" and "${b}"`);
        }
      }
    }
  }
  // A page without a chart has no chart text to measure.
  return {sideways, smallest: smallest === Infinity ? null : smallest, overprints};
}

(async () => {
  const root = process.getuid && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...(root ? ['--no-sandbox'] : [])],
  });
  const failures = [];
  try {
    for (const file of pages) {
      for (const width of widths) {
        const where = `${path.basename(file)} at ${width} px`;
        const page = await browser.newPage();
        // The page forbids scripts; axe-core is one, added for the test alone.
        await page.setBypassCSP(true);
        await page.setViewport({width, height: 900});
        await page.goto('file://' + path.resolve(file), {waitUntil: 'load'});
        await page.addScriptTag({path: axeSource});
        const result = await page.evaluate(
            (tags) => window.axe.run(document, {runOnly: {type: 'tag', values: tags}}), rules);
        for (const violation of result.violations) {
          const where_in = violation.nodes.slice(0, 3).map((node) => node.target.join(' '));
          failures.push(`${where}: ${violation.id} (${violation.help}): ${where_in.join('; ')}`);
        }
        const shown = await page.evaluate(measure);
        if (shown.sideways > 0) failures.push(`${where}: scrolls ${shown.sideways} px sideways`);
        if (shown.smallest !== null && shown.smallest < 9) {
          failures.push(`${where}: chart text ${shown.smallest.toFixed(2)} px tall`);
        }
        for (const pair of shown.overprints.slice(0, 5)) failures.push(`${where}: overprints ${pair}`);
        console.log(`${where}: ${result.violations.length} violations, ${shown.overprints.length} ` +
                    `overprints, smallest chart text ` +
                    (shown.smallest === null ? 'none' : `${shown.smallest.toFixed(2)} px`));
        await page.close();
      }
    }
  } finally {
    await browser.close();
  }
  for (const failure of failures) console.log('FAIL: ' + failure);
  process.exit(failures.length === 0 ? 0 : 1);
})().catch((error) => {
  console.log('FAIL: ' + (error && error.stack ? error.stack : error));
  process.exit(1);
});
