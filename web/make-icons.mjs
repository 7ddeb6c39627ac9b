// Draws the page's icons from the game's own art: the character as --capture-models draws it, on
// the sky of the start screen, inside the middle four fifths that a round or squircle mask keeps.
//   node web/make-icons.mjs CHARACTER.png OUT_FOLDER      (scripts/make-icons runs it)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch } from '../tests/web/page-driver.mjs';

const [picture, out] = process.argv.slice(2);
const data = readFileSync(picture).toString('base64');
const browser = await launch();
for (const size of [192, 512]) {
  const page = await browser.newPage({ viewport: { width: size, height: size } });
  await page.setContent(`<body style="margin:0"><div style="width:${size}px;height:${size}px;
    background:linear-gradient(#3c87eb,#96d2ff 55%,#cdeeff);display:flex;align-items:center;justify-content:center">
    <img src="data:image/png;base64,${data}" style="height:${size * 1.25}px;margin-top:${size * 0.08}px"></div></body>`);
  await page.screenshot({ path: join(out, `icon-${size}.png`) });
  await page.close();
}
await browser.close();
