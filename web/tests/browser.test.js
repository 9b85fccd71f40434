// The browser build in Debian's Chromium, driven headless as a phone's player would drive it:
// the page loads and hands over to the menu, touches start a match against the computer and
// play a shot that the computer answers, the language chosen survives a reload (IndexedDB),
// a break plays as the desktop's headless run plays it, and the menu and a match are kept as
// screenshots at a phone's 2400x1080 and a laptop's 1280x720.
//
// BILLIARDS_WEB_BUILD names the browser build (build-web), BILLIARDS_DESKTOP the desktop's
// program for the break to compare with (the break is skipped without it).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.env.BILLIARDS_WEB_BUILD || path.join(here, '../../build-web'));
const desktop = process.env.BILLIARDS_DESKTOP || '';
const artefacts = path.join(build, 'test-artefacts');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

let server;
let origin;
let browser;
let profile;

before(async () => {
  fs.mkdirSync(artefacts, { recursive: true });
  server = spawn('python3', [path.join(here, '../serve.py'), build, '127.0.0.1', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
  origin = address.replace('localhost', '127.0.0.1');
  // One profile for the whole run, so that a reload finds what the page kept in IndexedDB.
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'billiards-chromium-'));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // Software WebGL 2 (SwiftShader), as on a machine without a GPU.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
      '--ignore-gpu-blocklist'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// A page of the game at that size, touch first, its console's lines gathered.
async function openGame(size, query = '') {
  const page = await browser.newPage();
  await page.setViewport({ ...size, hasTouch: true, isMobile: false, deviceScaleFactor: 1 });
  const lines = [];
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'log') lines.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(`${origin}/${query}`);
  return { page, lines, problems };
}

async function waitFor(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = await check();
    if (found) return found;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

function waitForLine(game, pattern, seconds = 60) {
  return waitFor(`a console line ${pattern}`, () => {
    if (game.problems.length) throw new Error(`the page failed: ${game.problems.join('; ')}`);
    return game.lines.find((line) => pattern.test(line));
  }, seconds);
}

function screenTexts(game) {
  return game.page.evaluate(() => Module.ccall('billiards_screen_texts', 'string', [], []));
}

// A finger's tap at the centre of the button a player reads (caption or name).
async function tap(game, button, seconds = 20) {
  const at = await waitFor(`the button ${button}`, () => game.page.evaluate((name) => {
    const answer = Module.ccall('billiards_button_at', 'string', ['string'], [name]);
    if (!answer) return null;
    const [x, y] = answer.split(' ').map(Number);
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + x * box.width, y: box.top + y * box.height };
  }, button), seconds);
  await game.page.touchscreen.tap(at.x, at.y);
  // The game reads a touch on its next frames.
  await new Promise((resolve) => setTimeout(resolve, 400));
}

// The ads consent panel comes first on a first visit, over the menu; a later visit has the
// answer kept.
async function answerConsent(game) {
  const shown = await waitFor('the consent panel', () => game.page.evaluate(() =>
    Module.ccall('billiards_button_at', 'string', ['string'], ['Personal Ads']) !== ''), 3)
    .catch(() => false);
  if (shown) await tap(game, 'Personal Ads');
}

// Saves the page's picture, and gives the colour (red, green, blue) at a point of it, given as
// fractions of its size: Chromium decodes its own picture.
async function shoot(game, name, at = [0.5, 0.5]) {
  const file = path.join(artefacts, name);
  await game.page.screenshot({ path: file });
  const png = fs.readFileSync(file).toString('base64');
  return game.page.evaluate(async (data, [fx, fy]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const x = Math.floor(image.width * fx);
    const y = Math.floor(image.height * fy);
    return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
  }, png, at);
}

const phone = { width: 2400, height: 1080 };
const laptop = { width: 1280, height: 720 };

describe('the game in the browser', () => {
  test('the menus start a match against the computer, touches play a shot, it answers', async () => {
    const game = await openGame(laptop);
    await waitForLine(game, /^scene 2 Menu$/);
    const ready = await game.page.evaluate(() => window.billiardsReadyMs);
    console.log(`menu usable ${Math.round(ready)} ms after the page began loading`);
    assert.equal(await game.page.$eval('#loading', (bar) => getComputedStyle(bar).display), 'none');
    // Sound waits for the first touch, as browsers want it.
    const sound = () => game.page.evaluate(() => Module.SDL2.audioContext.state);
    assert.equal(await sound(), 'suspended');
    await answerConsent(game);
    await tap(game, 'OptionsButton');
    assert.equal(await sound(), 'running');
    await tap(game, 'BackButton');
    await tap(game, 'PlayButton');
    await tap(game, 'ClassicButton');
    await tap(game, 'PlayerButton');
    assert.match(await screenTexts(game), /VERSUS: COMPUTER/);
    await tap(game, 'StartButton');
    await waitForLine(game, /^scene 5 8BallClassic$/);
    await tap(game, 'PLAY');
    // Aim by dragging a finger over the cloth, then the fire button.
    const box = await game.page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const start = { x: box.x + box.width * 0.62, y: box.y + box.height * 0.45 };
    await game.page.touchscreen.touchStart(start.x, start.y);
    await game.page.touchscreen.touchMove(start.x + 4, start.y + 2);
    await game.page.touchscreen.touchEnd();
    const count = (pattern) => game.lines.filter((line) => pattern.test(line)).length;
    // Fired again while a pocketed ball keeps the turn ours, until it is the computer's.
    for (let shot = 1; count(/ playersTurn 1$/) === 0; ++shot) {
      assert.ok(shot <= 5, 'five shots and the turn is still ours');
      const turns = count(/ playersTurn \d$/);
      await tap(game, 'FireButton');
      await waitFor(`our shot ${shot}`, () => count(/ fireBall$/) >= shot, 30);
      await waitFor(`the turn after shot ${shot}`, () => count(/ playersTurn \d$/) > turns, 120);
    }
    const ours = count(/ fireBall$/);
    await waitFor('the computer\'s shot', () => count(/ fireBall$/) > ours, 120);
    assert.deepEqual(game.problems, []);
    await game.page.close();
  });

  test('the language chosen survives a reload of the page', async () => {
    const game = await openGame(laptop);
    await waitForLine(game, /^scene 2 Menu$/);
    await answerConsent(game);
    await tap(game, 'OptionsButton');
    const before = await screenTexts(game);
    await tap(game, 'LanguageButton');
    const after = await screenTexts(game);
    assert.notEqual(after, before);
    const spanish = /IDIOMA/.test(after);
    // The store is copied to IndexedDB in the background, as a player's next visit finds it.
    await waitFor('the settings kept', () => game.page.evaluate(() => Module.settingsKept > 0), 10);
    await game.page.reload();
    game.lines.length = 0;
    await waitForLine(game, /^scene 2 Menu$/);
    await tap(game, 'OptionsButton');
    assert.equal(/IDIOMA/.test(await screenTexts(game)), spanish);
    await game.page.close();
  });

  test('the canvas follows the screen, and an upright phone is asked to turn', async () => {
    const game = await openGame(laptop, '?args=--scene+2+--language+en');
    await waitForLine(game, /^scene 2 Menu$/);
    const canvasSize = () => game.page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
    const card = () => game.page.$eval('#turn', (element) => getComputedStyle(element).display);
    assert.equal(await canvasSize(), '1280x720');
    assert.equal(await card(), 'none');
    await game.page.setViewport({ width: 412, height: 915, hasTouch: true, isMobile: true });
    await waitFor('the canvas upright', async () => (await canvasSize()) === '412x915', 10);
    assert.equal(await card(), 'flex');
    await game.page.setViewport({ width: 915, height: 412, hasTouch: true, isMobile: true });
    await waitFor('the canvas turned', async () => (await canvasSize()) === '915x412', 10);
    assert.equal(await card(), 'none');
    // The game itself draws at the new size: its buttons are where a finger finds them.
    await tap(game, 'OptionsButton');
    assert.deepEqual(game.problems, []);
    await game.page.close();
  });

  for (const [name, size] of [['2400x1080', phone], ['1280x720', laptop]]) {
    test(`screenshots of the menu and a match at ${name}`, async () => {
      const menu = await openGame(size, '?args=--scene+2+--language+en');
      await waitForLine(menu, /^scene 2 Menu$/);
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await shoot(menu, `web-menu-${name}.png`);
      await menu.page.close();
      const match = await openGame(size, '?args=--scene+5+--language+en+--computers+1');
      await waitForLine(match, /^scene 5 /);
      await new Promise((resolve) => setTimeout(resolve, 2500));
      // The cloth between the cue ball and the rack: the table is drawn, not only the balls.
      const [red, green, blue] = await shoot(match, `web-match-${name}.png`, [0.42, 0.3]);
      assert.ok(green > 80 && green > red + 30 && green > blue + 30,
        `the cloth reads (${red}, ${green}, ${blue})`);
      assert.deepEqual(match.problems, []);
      await match.page.close();
    });
  }

  test('a full-power break plays as the desktop\'s headless break', {
    skip: !desktop && 'BILLIARDS_DESKTOP names no desktop program',
  }, async () => {
    // Both start from no stored settings: what earlier tests chose is not the break's.
    const args = ['--headless', '--scene', '5', '--aim', '89', '--power', '1', '--seed', '1',
      '--trace', '1'];
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'billiards-break-'));
    const expected = execFileSync(desktop, [...args, '--settings', path.join(scratch, 'settings.db')],
      { encoding: 'utf8' }).split('\n');
    fs.rmSync(scratch, { recursive: true, force: true });
    const game = await openGame(laptop, `?args=${[...args, '--settings', '/tmp/settings.db'].join('+')}`);
    await waitForLine(game, /^exit: /, 120);
    // The same step and inputs give the same break, line for line, until the two C libraries'
    // last bits part (their exp differs by an ulp in the balls' friction at the first impact):
    // from there a break, which is chaotic, may end with other balls down. The stretch played
    // alike holds the cue ball's whole run and its first contact.
    const traced = (lines) => lines.filter((line) => /^(trace|frame) /.test(line));
    const desktopTrace = traced(expected);
    const browserTrace = traced(game.lines);
    let same = 0;
    while (same < desktopTrace.length && desktopTrace[same] === browserTrace[same]) same += 1;
    const parted = desktopTrace[same] ?? browserTrace[same] ?? 'never';
    const time = (line) => Number((/ t=([0-9.]+)/.exec(line) ?? [0, Infinity])[1]);
    const summary = (lines) => lines.filter((line) => /^(pocketed|shots|ball contacts|cushion contacts):/.test(line));
    console.log(`desktop: ${summary(expected).join('; ')}`);
    console.log(`browser: ${summary(game.lines).join('; ')}`);
    console.log(`the traces agree for ${same} lines, to t=${time(parted)} s (${parted})`);
    const firstContact = desktopTrace.findIndex((line) => / whiteBallHitBall /.test(line));
    assert.ok(firstContact >= 0, 'the desktop\'s break meets no ball');
    assert.ok(same > firstContact, `the traces part at ${parted}, before the first contact`);
    await game.page.close();
  });
});
