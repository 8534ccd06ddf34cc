// Debian's Chromium, headless, driven by puppeteer-core (which downloads no browser), and the
// app's test page in it at a phone's viewport with touch.
import puppeteer from 'puppeteer-core';

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Drawing with the software GPU, the same on every machine.
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-gpu-rasterization', '--font-render-hinting=none'],
  });
}

// A page of the given stage size (WxH device pixels) at three device pixels per CSS pixel.
export async function browserPage(browser, server, size, seed, options = {}) {
  const [w, h] = size.split('x').map(Number);
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  if (options.log) page.on('console', (m) => console.log('page:', m.text()));
  await page.setViewport({width: w / 3, height: h / 3, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  const query = options.test === false ? (options.query || '') : `?test&size=${size}&seed=${seed}`;
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html${query}`);
  await page.waitForFunction('window.grammatica && window.grammatica.ready', {timeout: 60000});
  return page;
}
