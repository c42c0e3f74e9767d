// A region that scrolls sideways says so and can be scrolled by keyboard: it
// is a Tab stop, a region named by its heading (data-labelledby), with a
// visible hint. One that fits is none of these, so that Tab does not stop on
// what it cannot move, and a name is never left on an element whose role
// takes none. Whether a region fits changes with the width and with what is
// put in it, so it is checked again whenever either changes. Regions built
// later (the callers' table, a second platform) are handed to watch().
let count = 0;

function mark(region) {
  const scrolls = region.scrollWidth > region.clientWidth;
  let hint = document.getElementById(`${region.id}-hint`);
  if (scrolls) {
    region.tabIndex = 0;
    region.setAttribute('role', 'region');
    if (region.dataset.labelledby) {
      region.setAttribute('aria-labelledby', region.dataset.labelledby);
    }
    if (!hint) {
      hint = document.createElement('p');
      hint.id = `${region.id}-hint`;
      hint.className = 'scroll-hint';
      hint.textContent =
          'Scrolls sideways: swipe, or focus it and use the arrow keys.';
      region.before(hint);
    }
    hint.hidden = region.hidden;
    region.setAttribute('aria-describedby', hint.id);
  } else {
    region.removeAttribute('tabindex');
    region.removeAttribute('role');
    region.removeAttribute('aria-labelledby');
    region.removeAttribute('aria-describedby');
    if (hint) hint.hidden = true;
  }
}

const resized = new ResizeObserver((records) => {
  for (const {target} of records) {
    const region = target.closest('[data-scroll]');
    if (region) mark(region);
  }
});
const changed = new MutationObserver((records) => {
  for (const {target} of records) {
    const region =
        (target.nodeType === Node.ELEMENT_NODE ? target : target.parentElement)
            ?.closest('[data-scroll]');
    if (region) {
      for (const child of region.children) resized.observe(child);
      mark(region);
    }
  }
});

export function watch(region) {
  if (!region.id) region.id = `scroll-${count}`;
  count++;
  resized.observe(region);
  for (const child of region.children) resized.observe(child);
  changed.observe(region, {
    childList: true,
    subtree: true,
    characterData: true,
    attributes: true,
    attributeFilter: ['hidden'],
  });
  mark(region);
}

for (const region of document.querySelectorAll('[data-scroll]')) watch(region);
