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

// A page of the given stage size (WxH device pixels) at three device pixels per CSS pixel, on a
// test site (the site and its test page). options.page says which page:
//   'test' (the default)  the test page driven by scripts: a virtual clock, the stage of that size;
//   'live'                the test page running the app as the site does, on the real clock, with
//                         window.grammatica.dump() (options.query adds to its address);
//   'site'                the site's own page, which gives the tests nothing to reach: ready once
//                         its program has run.
// Every page keeps what its Content-Security-Policy blocked (see blocked()).
export async function browserPage(browser, server, size, seed, options = {}) {
  const [w, h] = size.split('x').map(Number);
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  if (options.log) page.on('console', (m) => console.log('page:', m.text()));
  await page.evaluateOnNewDocument(() => {
    window.blockedByPolicy = [];
    document.addEventListener('securitypolicyviolation',
                              (e) => window.blockedByPolicy.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  await page.setViewport({width: w / 3, height: h / 3, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  const which = options.page || 'test';
  const address = which === 'site' ? 'index.html'
                : which === 'live' ? `test.html?live${options.query || ''}`
                : `test.html?size=${size}&seed=${seed}`;
  await page.goto(`http://127.0.0.1:${server.address().port}/${address}`);
  await page.waitForFunction(which === 'site' ? 'window.Module && Module.calledRun'
                                              : 'window.grammatica && window.grammatica.ready',
                             {timeout: 60000});
  return page;
}

// What the page's Content-Security-Policy blocked so far ("directive address" each).
export function blocked(page) {
  return page.evaluate(() => window.blockedByPolicy || []);
}
